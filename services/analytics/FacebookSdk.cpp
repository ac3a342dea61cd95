/*
 * Keeps the initialisation state and records app activations, whether or not Init has run.
 */
#include "services/analytics/FacebookSdk.h"

#include "engine/core/StaticState.h"

namespace analytics_sinks {

void FacebookSdk::Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitComplete) {
  hasKeys_ = !appId.empty() && !clientToken.empty();
  initialized_ = answer_;
  // Runs before Init returns and after the flags are set, so the callback can read
  // IsInitialized(); it runs even when the answer is false.
  if (onInitComplete) onInitComplete();
}

void FacebookSdk::ActivateApp() {
  // The cast stores the flag as the integer 1 or 0.
  log_.Record("activate", "fb_mobile_activate_app", {{"has_keys", static_cast<long long>(hasKeys_)}});
}

void FacebookSdk::Reset() {
  log_.Clear();
  initialized_ = false;
  answer_ = true;
  hasKeys_ = tracking_ = idCollection_ = false;
}

FacebookSdk& facebookSdk() {
  static FacebookSdk* instance = [] {
    static FacebookSdk service;
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace analytics_sinks
