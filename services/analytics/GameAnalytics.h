#pragma once
#include <string>
#include <vector>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived };
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
const char* GAAdActionName(GAAdAction action);
const char* GAAdTypeName(GAAdType type);

// GameAnalytics: design events (with or without custom fields) and ad events, to
// analytics/gameanalytics.jsonl. An ad event is recorded with kind "ad", the action as its name and
// the texts "ad_type", "ad_sdk_name" and "placement".
class GameAnalytics {
 public:
  // The game's keys identify it to the service; the local sink only notes whether both were given.
  void Initialize(const std::string& gameKey = {}, const std::string& secretKey = {}) {
    initialized_ = true;
    hasKeys_ = !gameKey.empty() && !secretKey.empty();
  }
  bool initialized() const { return initialized_; }
  bool hasKeys() const { return hasKeys_; }

  void NewDesignEvent(const std::string& eventName) { log_.Record("design", eventName, {}); }
  // Fields keep their order; numbers are integers or floats, everything else text.
  void NewDesignEvent(const std::string& eventName, std::vector<Param> fields) {
    log_.Record("design", eventName, std::move(fields));
  }
  void NewAdEvent(GAAdAction action, GAAdType type, const std::string& adSdkName, const std::string& placement);

  const EventLog& log() const { return log_; }
  void Reset();

 private:
  EventLog log_{"gameanalytics.jsonl"};
  bool initialized_ = false;
  bool hasKeys_ = false;
};

GameAnalytics& gameAnalytics();

}  // namespace analytics_sinks
