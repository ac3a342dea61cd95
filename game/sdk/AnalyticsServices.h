#pragma once
#include <climits>
#include <string>

#include "game/sdk/AnalyticsAds.h"
#include "game/sdk/IAnalytics.h"
#include "game/sdk/Settings.h"

namespace plumix_sdk {

class AnalyticsManager;

// The outside analytics services of the SDK. Each starts its outside SDK, registers its level and ad
// analytics, and reports; AppMetrica and AppsFlyer also take events.
class AppMetricaAnalyticsService final : public IAnalyticsService {
 public:
  AppMetricaAnalyticsService(const AppMetricaSettings& settings, AnalyticsManager& manager)
      : settings_(settings), manager_(manager) {}
  int Priority() const override { return INT_MIN; }
  void Initialize(bool isTrackingEnabled) override;
  // Sends the event with its properties, then the service's event buffer.
  void SendEvent(const std::string& eventName, const EventData* properties) override;

 private:
  const AppMetricaSettings& settings_;
  AnalyticsManager& manager_;
};

class AppsFlyerAnalyticsService final : public IAnalyticsService {
 public:
  AppsFlyerAnalyticsService(const AppsFlyerSettings& settings, AnalyticsManager& manager)
      : settings_(settings), manager_(manager) {}
  int Priority() const override { return -1; }
  void Initialize(bool isTrackingEnabled) override;
  // Every property value goes as text.
  void SendEvent(const std::string& eventName, const EventData* properties) override;

 private:
  const AppsFlyerSettings& settings_;
  AnalyticsManager& manager_;
};

class FacebookAnalytics final : public IAnalyticsService {
 public:
  explicit FacebookAnalytics(const FacebookSDKSettings& settings) : settings_(settings) {}
  int Priority() const override { return INT_MAX; }
  void Initialize(bool isTrackingEnabled) override;
  void SendEvent(const std::string& eventName, const EventData* properties) override;

 private:
  const FacebookSDKSettings& settings_;
};

class GameAnalyticsService final : public IAnalyticsService {
 public:
  explicit GameAnalyticsService(const GameAnalyticsSettings& settings) : settings_(settings) {}
  int Priority() const override { return INT_MAX; }
  void Initialize(bool isTrackingEnabled) override;
  void SendEvent(const std::string& eventName, const EventData* properties) override;

 private:
  const GameAnalyticsSettings& settings_;
};

// AppsFlyer's milestones of watched ads and each impression's revenue.
class AppsFlyerAnalyticsAds final : public IAnalyticsAds {
 public:
  AppsFlyerAnalyticsAds(IAnalytics& analytics, AnalyticsManager& manager) : analytics_(analytics), manager_(manager) {}
  void SendAdFullyWatched(const IAdActionParams& p) override;
  void SendAdImpressionReceived(const IAdActionParams& p) override;

 private:
  IAnalytics& analytics_;
  AnalyticsManager& manager_;
};

// The configuration functions: appends a service for each enabled flag to the active analytics list,
// and registers the object templates the outside SDKs create.
void RegisterAnalyticsServices(Settings& settings);

}  // namespace plumix_sdk
