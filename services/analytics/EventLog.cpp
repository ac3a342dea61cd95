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
  long long lastSequence = 0;  // the number of the last event in the file, 0 for none
  bool endsInsideLine = false;
  bool found = false;          // the file is there
};

// Every line counted: for a file whose last line does not say its number.
long long CountLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  long long lines = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) ++lines;
  }
  return lines;
}

// Where the file stands, read from its end: a file of any length costs one short read.
ExistingFile ReadExisting(const std::filesystem::path& file) {
  ExistingFile existing;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return existing;
  existing.found = true;
  const std::streamoff size = in.tellg();
  if (size <= 0) return existing;
  constexpr std::streamoff kTail = 64 * 1024;
  const std::streamoff from = size > kTail ? size - kTail : 0;
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.seekg(from);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<std::size_t>(in.gcount()));
  existing.endsInsideLine = !tail.empty() && tail.back() != '\n';
  // The last whole line: up to the last line feed, after the one before it (blank lines skipped).
  std::size_t end = tail.rfind('\n');
  while (end != std::string::npos && end > 0 && tail[end - 1] == '\n') --end;
  long long partial = existing.endsInsideLine ? 1 : 0;
  if (end == std::string::npos || end == 0) {
    if (from == 0) {
      existing.lastSequence = partial;
      return existing;
    }
  } else {
    std::size_t start = tail.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    if (start > 0 || from == 0) {
      nlohmann::json line = nlohmann::json::parse(tail.substr(start, end - start), nullptr, false);
      if (line.is_object() && line.contains("seq") && line["seq"].is_number_integer()) {
        existing.lastSequence = line["seq"].get<long long>() + partial;
        return existing;
      }
    }
  }
  // A last line without its number (or longer than the read): count, as the numbering always did.
  existing.lastSequence = CountLines(file);
  return existing;
}

std::filesystem::path Kept(const std::filesystem::path& file, int generation) {
  return std::filesystem::path(file.string() + "." + std::to_string(generation));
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
  fileBytes_ = 0;
  if (dataDir.empty()) return;
  std::filesystem::path path = filePath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Numbering goes on from the last line there (or, with no file, in the one moved aside), so the
  // files read in order across runs.
  ExistingFile existing = ReadExisting(path);
  if (!existing.found) existing.lastSequence = ReadExisting(Kept(path, 1)).lastSequence;
  sequence_ = existing.lastSequence;
  file_.open(path, std::ios::app | std::ios::binary);
  if (!file_) {
    engine::log::Warning("Analytics: cannot write " + path.string() + "; events stay in memory");
    return;
  }
  fileBytes_ = std::filesystem::file_size(path, ec);
  if (ec) fileBytes_ = 0;
  // A run that stopped in the middle of a line leaves it unfinished; the next event starts a new one.
  if (existing.endsInsideLine) {
    file_ << '\n';
    ++fileBytes_;
  }
}

void EventLog::Rotate() {
  file_.close();
  file_.clear();
  std::filesystem::path path = filePath();
  std::error_code ec;
  std::filesystem::remove(Kept(path, kKeptFiles), ec);
  for (int generation = kKeptFiles - 1; generation >= 1; --generation) {
    std::filesystem::rename(Kept(path, generation), Kept(path, generation + 1), ec);
  }
  std::filesystem::rename(path, Kept(path, 1), ec);
  if (ec) engine::log::Warning("Analytics: cannot move " + path.string() + " aside; it goes on growing");
  file_.open(path, std::ios::app | std::ios::binary);
  fileBytes_ = std::filesystem::file_size(path, ec);
  if (ec) fileBytes_ = 0;
  if (!file_) engine::log::Warning("Analytics: cannot write " + path.string() + "; events stay in memory");
}

const RecordedEvent& EventLog::Record(std::string kind, std::string name, std::vector<Param> params) {
  const std::filesystem::path& dataDir = AnalyticsDataDir();
  if (dataDir != openDir_) OpenFor(dataDir);
  RecordedEvent event{++sequence_, ++sendOrder, std::move(kind), std::move(name), std::move(params)};
  if (file_.is_open()) {
    // Texts that are not valid UTF-8 are written with replacement characters instead of failing.
    std::string line = ToJson(event).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    if (fileBytes_ > 0 && fileBytes_ + line.size() > rotationBytes_) Rotate();
    if (file_.is_open()) {
      file_ << line;
      file_.flush();
      fileBytes_ += line.size();
    }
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
