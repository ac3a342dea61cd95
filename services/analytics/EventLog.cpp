#include "services/analytics/EventLog.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace analytics_sinks {
namespace {

std::atomic<long long> sendOrder{0};

long long CountLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  long long lines = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) ++lines;
  }
  return lines;
}

nlohmann::ordered_json ToJson(const RecordedEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const Param& p : event.params) {
    nlohmann::ordered_json entry;
    entry["name"] = p.name;
    entry["type"] = TypeName(p.value);
    std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
    params.push_back(std::move(entry));
  }
  nlohmann::ordered_json line;
  line["seq"] = event.sequence;
  line["kind"] = event.kind;
  line["event"] = event.name;
  line["params"] = std::move(params);
  return line;
}

}  // namespace

const char* TypeName(const Value& value) {
  switch (value.index()) {
    case 0:
      return "text";
    case 1:
      return "integer";
    default:
      return "float";
  }
}

EventLog::EventLog(std::string fileName) : fileName_(std::move(fileName)) {}

std::filesystem::path EventLog::filePath() const {
  const std::filesystem::path& dir = engine::services().dataDir();
  return dir.empty() ? std::filesystem::path() : dir / "analytics" / fileName_;
}

void EventLog::OpenFor(const std::filesystem::path& dataDir) {
  file_.close();
  file_.clear();
  openDir_ = dataDir;
  sequence_ = 0;
  if (dataDir.empty()) return;
  std::filesystem::path path = filePath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Numbering goes on from the lines already there, so a file that spans several runs reads in order.
  sequence_ = CountLines(path);
  file_.open(path, std::ios::app | std::ios::binary);
  if (!file_) engine::log::Warning("Analytics: cannot write " + path.string() + "; events stay in memory");
}

const RecordedEvent& EventLog::Record(std::string kind, std::string name, std::vector<Param> params) {
  const std::filesystem::path& dataDir = engine::services().dataDir();
  if (dataDir != openDir_) OpenFor(dataDir);
  RecordedEvent event{++sequence_, ++sendOrder, std::move(kind), std::move(name), std::move(params)};
  if (file_.is_open()) {
    file_ << ToJson(event).dump() << '\n';
    file_.flush();
  }
  events_.push_back(std::move(event));
  if (events_.size() > kMemoryLimit) events_.pop_front();
  return events_.back();
}

void EventLog::Clear() {
  events_.clear();
  file_.close();
  file_.clear();
  openDir_.clear();
  sequence_ = 0;
}

}  // namespace analytics_sinks
