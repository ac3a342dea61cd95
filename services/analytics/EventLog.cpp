#include "services/analytics/EventLog.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"

namespace analytics_sinks {
namespace {

std::atomic<long long> sendOrder{0};

struct FolderOverride {
  std::filesystem::path dir;
  FolderOverride() {
    engine::RegisterStaticReset([this] { dir.clear(); });
  }
};

FolderOverride& Override() {
  static FolderOverride folder;
  return folder;
}

struct ExistingFile {
  long long lines = 0;
  bool endsInsideLine = false;
};

ExistingFile ReadExisting(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  ExistingFile existing;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) ++existing.lines;
    // getline stops at the end of the file only when the last line has no line feed.
    existing.endsInsideLine = in.eof();
  }
  return existing;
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

void SetAnalyticsDataDir(std::filesystem::path dataDir) { Override().dir = std::move(dataDir); }

const std::filesystem::path& AnalyticsDataDir() {
  const std::filesystem::path& chosen = Override().dir;
  return chosen.empty() ? engine::services().dataDir() : chosen;
}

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
  const std::filesystem::path& dir = AnalyticsDataDir();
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
  ExistingFile existing = ReadExisting(path);
  sequence_ = existing.lines;
  file_.open(path, std::ios::app | std::ios::binary);
  if (!file_) {
    engine::log::Warning("Analytics: cannot write " + path.string() + "; events stay in memory");
    return;
  }
  // A run that stopped in the middle of a line leaves it unfinished; the next event starts a new one.
  if (existing.endsInsideLine) file_ << '\n';
}

const RecordedEvent& EventLog::Record(std::string kind, std::string name, std::vector<Param> params) {
  const std::filesystem::path& dataDir = AnalyticsDataDir();
  if (dataDir != openDir_) OpenFor(dataDir);
  RecordedEvent event{++sequence_, ++sendOrder, std::move(kind), std::move(name), std::move(params)};
  if (file_.is_open()) {
    // Texts that are not valid UTF-8 are written with replacement characters instead of failing.
    file_ << ToJson(event).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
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
