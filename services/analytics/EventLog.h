#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/analytics/AnalyticsEvent.h"

namespace analytics_sinks {

// The data folder the analytics files go under, for every service. Empty (the default, and after
// ResetStatics): engine::services().dataDir().
void SetAnalyticsDataDir(std::filesystem::path dataDir);
const std::filesystem::path& AnalyticsDataDir();

// What one analytics service received. Each event goes to memory and, when there is a data folder, as
// one JSON object per line to <data folder>/analytics/<fileName>, flushed at once so a designer can
// read the file while the game runs:
//   {"seq":3,"kind":"event","event":"ad_watched","params":[{"name":"location_id","type":"text","value":"House"},...]}
// A file that would grow past rotationBytes() moves aside as <fileName>.1 (the one before as .2, and
// so on up to kKeptFiles; the oldest goes) and a new one starts. Numbering goes on across runs and
// files; a run finds where it stands from the last line alone.
class EventLog {
 public:
  explicit EventLog(std::string fileName);

  const RecordedEvent& Record(std::string kind, std::string name, std::vector<Param> params);

  // The events of this run, oldest first (the oldest are let go past kMemoryLimit).
  const std::deque<RecordedEvent>& events() const { return events_; }
  std::filesystem::path filePath() const;
  void Clear();

  static constexpr std::size_t kMemoryLimit = 10000;
  static constexpr std::uintmax_t kRotationBytes = 8u << 20;
  static constexpr int kKeptFiles = 3;
  std::uintmax_t rotationBytes() const { return rotationBytes_; }
  void SetRotationBytes(std::uintmax_t bytes) { rotationBytes_ = bytes; }

 private:
  void OpenFor(const std::filesystem::path& dataDir);
  void Rotate();

  std::string fileName_;
  std::deque<RecordedEvent> events_;
  std::filesystem::path openDir_;
  std::ofstream file_;
  std::uintmax_t fileBytes_ = 0;
  std::uintmax_t rotationBytes_ = kRotationBytes;
  long long sequence_ = 0;
};

}  // namespace analytics_sinks
