#pragma once
#include "engine/core/Event.h"

namespace plumix_sdk {

// Which SDK modules run. Setting a flag to a different value raises its event with the new value.
class CoreSettings {
 public:
  static inline engine::StaticEvent<bool> OnPrivacyPolicyAvailabilityStatusChanged;
  static inline engine::StaticEvent<bool> OnAttAvailabilityStatusChanged;
  static inline engine::StaticEvent<bool> OnAnalyticsModuleAvailabilityStatusChanged;
  static inline engine::StaticEvent<bool> OnAdvertisingModuleAvailabilityStatusChanged;

  bool IsPrivacyPolicyEnabled() const { return privacyPolicy_; }
  bool IsAttEnabled() const { return att_; }
  bool IsAnalyticsEnabled() const { return analytics_; }
  bool IsAdvertisingEnabled() const { return advertising_; }
  void SetIsPrivacyPolicyEnabled(bool value) { Change(privacyPolicy_, value, OnPrivacyPolicyAvailabilityStatusChanged); }
  void SetIsAttEnabled(bool value) { Change(att_, value, OnAttAvailabilityStatusChanged); }
  void SetIsAnalyticsEnabled(bool value) { Change(analytics_, value, OnAnalyticsModuleAvailabilityStatusChanged); }
  void SetIsAdvertisingEnabled(bool value) { Change(advertising_, value, OnAdvertisingModuleAvailabilityStatusChanged); }

  // How long a service may take to report its start before it counts as failed.
  double serviceTimeoutSeconds = 10.0;

 private:
  static void Change(bool& flag, bool value, const engine::Event<bool>& event) {
    if (flag == value) return;
    flag = value;
    event.Raise(value);
  }

  bool privacyPolicy_ = true;
  bool att_ = true;
  bool analytics_ = true;
  bool advertising_ = true;
};

}  // namespace plumix_sdk
