#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

// ByteBrew: custom events whose parameters are all texts, to analytics/bytebrew.jsonl.
class ByteBrew {
 public:
  // The application's id and key identify it to the service; the local sink only notes whether both
  // were given.
  void InitializeByteBrew(const std::string& appId = {}, const std::string& appKey = {}) {
    initialized_ = true;
    hasKeys_ = !appId.empty() && !appKey.empty();
  }
  bool initialized() const { return initialized_; }
  bool hasKeys() const { return hasKeys_; }

  void NewCustomEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);

  const EventLog& log() const { return log_; }
  void Reset();

 private:
  EventLog log_{"bytebrew.jsonl"};
  bool initialized_ = false;
  bool hasKeys_ = false;
};

ByteBrew& byteBrew();

}  // namespace analytics_sinks
