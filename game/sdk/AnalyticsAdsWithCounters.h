/*
 * Declares analytics that number the ads and count failed loads, so that the events of one ad can
 * be matched later. The base class holds the counters and the sending; the rewarded, interstitial
 * and banner classes give it their event names and delay, and banners also replace several steps.
 * The mediation class stands apart and shares no state with them. All of them keep a plain
 * IAnalytics pointer that must outlive them.
 */
#pragma once
#include <chrono>
#include <map>
#include <string>

#include "game/sdk/AnalyticsAds.h"

namespace plumix_sdk {

// The header only holds pointers to it, so the full type is needed just where events are sent.
class IAnalytics;

// The last "needed" event let through for a mediation; the next one is compared with both fields.
struct AdNeededEventLog {
  std::chrono::system_clock::time_point TimeStamp;
  std::string Placement;
};

// Event names of one ad kind; an empty name is not sent.
struct AdEventNames {
  // The constructors fill these by position, so a new name in the middle shifts all the names
  // after it.
  std::string Requested, Loaded, LoadFailed, Needed, TryShow, ShowRequested, ShowFailed, FullyWatched, Closed,
      Clicked, Impression;
};

// Ad events with a running ad number and a retry counter, for rewarded videos and interstitials.
// "needed" events of one mediation and placement are sent at most once per AdNeededEventDelaySeconds.
class AbstractAnalyticsAdsWithCounters : public IAnalyticsAds {
 public:
  static constexpr const char* MediationParameter = "med";
  static constexpr const char* RetryParameter = "retry";
  // Stays the same from an ad's request to its close, which is what links its events.
  static constexpr const char* NumberParameter = "num";
  static constexpr const char* ErrorCodeParameter = "errcode";
  static constexpr const char* ErrorMessageParameter = "errtext";
  // Sent as 0 or 1.
  static constexpr const char* IsAdCachedParameter = "ad_in_cache";
  static constexpr const char* PlacementParameter = "placement";
  static constexpr const char* AdNetworkParameter = "ad_network";

  // In analytics(analytics) the outer name is the member and the inner one the parameter. The
  // names are taken by value and moved in.
  AbstractAnalyticsAdsWithCounters(IAnalytics* analytics, AdEventNames names, double adNeededEventDelaySeconds)
      : analytics(analytics), names_(std::move(names)), AdNeededEventDelaySeconds(adNeededEventDelaySeconds) {}

  void SendAdRequested(const IAdActionParams& p) override;
  void SendAdLoaded(const IAdActionParams& p) override;
  void SendAdLoadFailed(const IAdActionParams& p) override;
  void SendAdNeeded(const IAdActionParams& p) override;
  void SendAdTryShow(const IAdActionParams& p) override;
  void SendAdShow(const IAdActionParams& p) override;
  void SendAdShowFailed(const IAdActionParams& p) override;
  void SendAdFullyWatched(const IAdActionParams& p) override;
  void SendAdClosed(const IAdActionParams& p) override;
  void SendAdClicked(const IAdActionParams& p) override;
  void SendAdImpressionReceived(const IAdActionParams& p) override;

  // Lets the next "needed" event through without waiting, whatever its placement; Number and Retry
  // keep their values.
  void ClearAdNeededLog() { lastAdNeededLogByMediation.clear(); }

  // Keyed by mediation name with one entry each, so it does not grow with the number of
  // placements.
  std::map<std::string, AdNeededEventLog> lastAdNeededLogByMediation;
  // Not owned, and may be null: events are then dropped while the counters go on running.
  IAnalytics* analytics;
  // Failed loads since the last close, or since the last successful load for banners.
  int Retry = 0;
  // Held in memory only, so each new object starts again at 1.
  int Number = 1;

 protected:
  // "med", then the impression data over it when asked.
  static EventData CreateParameters(const IAdActionParams& p, bool includeImpressionData);
  void Send(const std::string& name, const EventData& properties);
  // Read access for subclasses that send an event themselves, as the banner request does; the
  // names stay fixed after construction.
  const AdEventNames& names() const { return names_; }

 private:
  AdEventNames names_;

 public:
  // In seconds. Being const, it also rules out assigning one object to another.
  const double AdNeededEventDelaySeconds;
};

class AbstractAnalyticsRewardedAdsWithCounters : public AbstractAnalyticsAdsWithCounters {
 public:
  explicit AbstractAnalyticsRewardedAdsWithCounters(IAnalytics* analytics);
};

class AbstractAnalyticsInterAdsWithCounters : public AbstractAnalyticsAdsWithCounters {
 public:
  explicit AbstractAnalyticsInterAdsWithCounters(IAnalytics* analytics);
};

// Banners: a request carries only "med"; a load starts the next number; show and close are the
// "ad_banner_visible" event with "visible" on or off; no needed, try-show, show-failed or watched events.
class AbstractAnalyticsBannerAdsWithCounters : public AbstractAnalyticsAdsWithCounters {
 public:
  static constexpr const char* VisibilityParameter = "visible";
  static constexpr const char* VisibilityEventName = "ad_banner_visible";
  explicit AbstractAnalyticsBannerAdsWithCounters(IAnalytics* analytics);

  // Load failures, clicks and impressions are not overridden, so banners still count retries
  // through the base.
  void SendAdRequested(const IAdActionParams& p) override;
  void SendAdLoaded(const IAdActionParams& p) override;
  // Overridden although the name is empty: the base would still write to the "needed" log.
  void SendAdNeeded(const IAdActionParams&) override {}
  void SendAdTryShow(const IAdActionParams&) override {}
  void SendAdShow(const IAdActionParams& p) override;
  void SendAdShowFailed(const IAdActionParams&) override {}
  void SendAdFullyWatched(const IAdActionParams&) override {}
  void SendAdClosed(const IAdActionParams& p) override;
};

// Adds nothing but a concrete type, taking its constructor, names and delay from the base; the two
// classes below do the same.
class AppMetricaAnalyticsRewardedAds final : public AbstractAnalyticsRewardedAdsWithCounters {
  using AbstractAnalyticsRewardedAdsWithCounters::AbstractAnalyticsRewardedAdsWithCounters;
};
class AppMetricaAnalyticsInterAds final : public AbstractAnalyticsInterAdsWithCounters {
  using AbstractAnalyticsInterAdsWithCounters::AbstractAnalyticsInterAdsWithCounters;
};
class AppMetricaAnalyticsBannerAds final : public AbstractAnalyticsBannerAdsWithCounters {
  using AbstractAnalyticsBannerAdsWithCounters::AbstractAnalyticsBannerAdsWithCounters;
};

// Mediation start-up events.
class AbstractAnalyticsAdMediations : public IAnalyticsAdMediations {
 public:
  static constexpr const char* InitEventName = "med_sdk_init";
  static constexpr const char* InitSuccessEventName = "med_sdk_init_success";
  static constexpr const char* InitFailEventName = "med_sdk_init_error";
  // The same key as in the ad events, repeated here because this class does not derive from
  // theirs.
  static constexpr const char* MediationParameter = "med";
  static constexpr const char* VersionParameter = "ver";

  explicit AbstractAnalyticsAdMediations(IAnalytics* analytics) : analytics(analytics) {}
  void SendMediationInit(const std::string& mediationName, const std::string& version) override;
  void SendMediationInitSuccess(const std::string& mediationName) override;
  void SendMediationInitFail(const std::string& mediationName) override;

  // Not owned; when null, the three sends do nothing.
  IAnalytics* analytics;
};

}  // namespace plumix_sdk
