#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/sdk/AnalyticsAds.h"

namespace plumix_sdk {

class AbstractAnalyticsAdsWithCounters;

// Passes every ad event to the analytics registered for the ad's type, and counts fully watched
// interstitials and rewarded videos in the preference store.
class AnalyticsAdsService final : public IAnalyticsAds, public IAnalyticsAdMediations {
 public:
  static constexpr const char* InterstitialVideoCountKey = "Plumix.InterstitialVideoCount";
  static constexpr const char* RewardedVideoCountKey = "Plumix.RewardedVideoCount";

  // Adds the analytics to the set of that ad type once.
  void AddAnalyticsAds(std::shared_ptr<IAnalyticsAds> analyticsAds, AdType adType);
  void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> analyticsAdMediations);

  void SendAdRequested(const IAdActionParams& p) override;
  void SendAdLoaded(const IAdActionParams& p) override;
  void SendAdLoadFailed(const IAdActionParams& p) override;
  void SendAdTryShow(const IAdActionParams& p) override;
  void SendAdShow(const IAdActionParams& p) override;
  void SendAdShowFailed(const IAdActionParams& p) override;
  void SendAdNeeded(const IAdActionParams& p) override;
  void SendAdFullyWatched(const IAdActionParams& p) override;
  void SendAdClosed(const IAdActionParams& p) override;
  void SendAdClicked(const IAdActionParams& p) override;
  void SendAdImpressionReceived(const IAdActionParams& p) override;

  void SendMediationInit(const std::string& mediationName, const std::string& version) override;
  void SendMediationInitSuccess(const std::string& mediationName) override;
  void SendMediationInitFail(const std::string& mediationName) override;

  void IncreaseFullViewsCount(AdType adType, int addValue);
  // Throws std::logic_error for types other than rewarded and interstitial.
  int GetFullViewsCount(AdType adType) const;

  // Forgets when the last "needed" events were sent (after every level notice).
  void ClearAdNeededMemory();

 private:
  template <class Call>
  void ForType(const IAdActionParams& p, Call call);

  std::map<AdType, std::vector<std::shared_ptr<IAnalyticsAds>>> _analyticsAdsByAdType;
  std::vector<std::shared_ptr<IAnalyticsAdMediations>> _analyticsAdMediations;
};

}  // namespace plumix_sdk
