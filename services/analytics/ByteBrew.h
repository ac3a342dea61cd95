#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

// ByteBrew: custom events whose parameters are all texts, to analytics/bytebrew.jsonl.
class ByteBrew {
 public:
  void InitializeByteBrew() { initialized_ = true; }
  bool initialized() const { return initialized_; }

  void NewCustomEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);

  const EventLog& log() const { return log_; }
  void Reset();

 private:
  EventLog log_{"bytebrew.jsonl"};
  bool initialized_ = false;
};

ByteBrew& byteBrew();

}  // namespace analytics_sinks
