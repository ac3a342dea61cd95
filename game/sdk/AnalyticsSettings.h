/*
 * Holds the on/off flags for the outside analytics services and the shared list of services to
 * start. Every setter goes through Change, which stores the value and tells listeners only when it
 * differs. The flags belong to one settings object, while the events and the list are static and
 * shared by all of them. RegisterAnalyticsServices reads the flags once, so switching one later
 * does not alter a list already filled.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace plumix_sdk {

class IAnalyticsService;

// Which outside analytics services the SDK starts. Setting a flag to a different value raises its event.
class AnalyticsSettings {
 public:
  // Static, so a handler hears changes from any settings object and receives only the new value,
  // not which object changed.
  static inline engine::StaticEvent<bool> OnFacebookAvailabilityValueChange;
  static inline engine::StaticEvent<bool> OnGameAnalyticsAvailabilityValueChange;
  static inline engine::StaticEvent<bool> OnAppMetricaAvailabilityValueChange;
  static inline engine::StaticEvent<bool> OnAppsFlyerAvailabilityValueChange;
  static inline engine::StaticEvent<bool> OnFirebaseAvailabilityValueChange;
  static inline engine::StaticEvent<bool> OnFlyAnalyticsAvailabilityValueChange;

  // A plain field: writing it raises no event.
  bool _useLegacyEventSystem = false;

  bool IsFacebookEnabled() const { return _isFacebookEnabled; }
  bool IsGameAnalyticsEnabled() const { return _isGameAnalyticsEnabled; }
  bool IsAppMetricaEnabled() const { return _isAppMetricaEnabled; }
  bool IsAppsFlyerEnabled() const { return _isAppsFlyerEnabled; }
  bool IsFirebaseEnabled() const { return _isFirebaseEnabled; }
  bool IsFlyAnalyticsEnabled() const { return _isFlyAnalyticsEnabled; }
  void SetIsFacebookEnabled(bool v) { Change(_isFacebookEnabled, v, OnFacebookAvailabilityValueChange); }
  void SetIsGameAnalyticsEnabled(bool v) { Change(_isGameAnalyticsEnabled, v, OnGameAnalyticsAvailabilityValueChange); }
  void SetIsAppMetricaEnabled(bool v) { Change(_isAppMetricaEnabled, v, OnAppMetricaAvailabilityValueChange); }
  void SetIsAppsFlyerEnabled(bool v) { Change(_isAppsFlyerEnabled, v, OnAppsFlyerAvailabilityValueChange); }
  void SetIsFirebaseEnabled(bool v) { Change(_isFirebaseEnabled, v, OnFirebaseAvailabilityValueChange); }
  void SetIsFlyAnalyticsEnabled(bool v) { Change(_isFlyAnalyticsEnabled, v, OnFlyAnalyticsAvailabilityValueChange); }
  // Looks at the flags alone; it does not tell whether a service was created or has started.
  bool IsAnyAnalyticsEnabled() const {
    return _isFacebookEnabled || _isGameAnalyticsEnabled || _isAppMetricaEnabled || _isAppsFlyerEnabled ||
           _isFirebaseEnabled || _isFlyAnalyticsEnabled;
  }

  // Filled by the configuration functions when the first scene has loaded; cleared by ResetStatics.
  static std::vector<std::shared_ptr<IAnalyticsService>>& ActiveAnalyticsService();

 private:
  // The flag is written before the event is raised, so a handler that reads the getter sees the
  // new value. The early return also ends the chain when a handler sets the same value again.
  static void Change(bool& flag, bool value, const engine::Event<bool>& event) {
    if (flag == value) return;
    flag = value;
    event.Raise(value);
  }

  // All flags start as off, so setting one to false on a new object raises nothing.
  bool _isFacebookEnabled = false;
  bool _isGameAnalyticsEnabled = false;
  bool _isAppMetricaEnabled = false;
  bool _isAppsFlyerEnabled = false;
  bool _isFirebaseEnabled = false;
  bool _isFlyAnalyticsEnabled = false;
};

}  // namespace plumix_sdk
