/*
 * Records ad events under the action's name, with the ad type, SDK name and placement as texts,
 * through one shared instance that is reset with the other statics. Recording does not wait for
 * Initialize.
 */
#include "services/analytics/GameAnalytics.h"

#include "engine/core/StaticState.h"

namespace analytics_sinks {

const char* GAAdActionName(GAAdAction action) {
  switch (action) {
    case GAAdAction::Clicked:
      return "Clicked";
    case GAAdAction::Show:
      return "Show";
    case GAAdAction::FailedShow:
      return "FailedShow";
    case GAAdAction::RewardReceived:
      return "RewardReceived";
  }
  // Only a value outside the enumerators gets here; in the log it looks the same as a real Show.
  return "Show";
}

const char* GAAdTypeName(GAAdType type) {
  switch (type) {
    case GAAdType::Video:
      return "Video";
    case GAAdType::RewardedVideo:
      return "RewardedVideo";
    case GAAdType::Playable:
      return "Playable";
    case GAAdType::Interstitial:
      return "Interstitial";
    case GAAdType::OfferWall:
      return "OfferWall";
    case GAAdType::Banner:
      return "Banner";
  }
  return "Video";
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& adSdkName,
                               const std::string& placement) {
  // The action becomes the event's name and only the type is a parameter: Clicked on a Banner
  // gives event "Clicked" with ad_type "Banner".
  log_.Record("ad", GAAdActionName(action),
              {{"ad_type", std::string(GAAdTypeName(type))}, {"ad_sdk_name", adSdkName}, {"placement", placement}});
}

void GameAnalytics::Reset() {
  log_.Clear();
  initialized_ = false;
  hasKeys_ = false;
}

GameAnalytics& gameAnalytics() {
  static GameAnalytics* instance = [] {
    static GameAnalytics service;
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace analytics_sinks
