#pragma once
#include <functional>
#include <string>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

// The social network's SDK: initialisation with a callback, the two advertiser flags, and app
// activation, recorded (kind "activate") in analytics/facebook.jsonl.
class FacebookSdk {
 public:
  // The application id and client token identify the game; the local sink notes whether both were given.
  void Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitComplete);
  bool IsInitialized() const { return initialized_; }
  // What the next Init answers (initialised unless told otherwise), for tests.
  void SetInitAnswer(bool initializes) { answer_ = initializes; }

  void SetAdvertiserTrackingEnabled(bool enabled) { tracking_ = enabled; }
  void SetAdvertiserIDCollectionEnabled(bool enabled) { idCollection_ = enabled; }
  bool advertiserTracking() const { return tracking_; }
  bool advertiserIdCollection() const { return idCollection_; }
  void ActivateApp();

  const EventLog& log() const { return log_; }
  void Reset();

 private:
  EventLog log_{"facebook.jsonl"};
  bool initialized_ = false;
  bool answer_ = true;
  bool hasKeys_ = false;
  bool tracking_ = false;
  bool idCollection_ = false;
};

FacebookSdk& facebookSdk();

}  // namespace analytics_sinks
