/*
 * Hands each ad event on to the listeners registered for that ad's type, and each mediation event
 * to a second list that has no types. Events are not stored, so a listener hears only what is sent
 * after it was added. Fully watched ads also raise a counter in the preferences, which is done
 * before the listeners are called.
 */
#include "game/sdk/AnalyticsAdsService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Services.h"
#include "game/sdk/AnalyticsAdsWithCounters.h"

namespace plumix_sdk {

// Null is ignored, and so is another service of this class, which rules out a service that passes
// events to itself without end. One listener may be added under several types.
void AnalyticsAdsService::AddAnalyticsAds(std::shared_ptr<IAnalyticsAds> analyticsAds, AdType adType) {
  if (!analyticsAds || dynamic_cast<AnalyticsAdsService*>(analyticsAds.get())) return;
  auto& set = _analyticsAdsByAdType[adType];
  // Pointers are compared, so two separate objects of the same class are both kept.
  if (std::find(set.begin(), set.end(), analyticsAds) == set.end()) set.push_back(std::move(analyticsAds));
}

void AnalyticsAdsService::AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> analyticsAdMediations) {
  if (!analyticsAdMediations) return;
  auto& set = _analyticsAdMediations;
  if (std::find(set.begin(), set.end(), analyticsAdMediations) == set.end()) {
    set.push_back(std::move(analyticsAdMediations));
  }
}

template <class Call>
void AnalyticsAdsService::ForType(const IAdActionParams& p, Call call) {
  // Uses find because operator[] would add an empty list for a type that has no listeners.
  auto it = _analyticsAdsByAdType.find(p.AdType());
  if (it == _analyticsAdsByAdType.end()) return;
  // Loops over a copy: a listener that registers another one during the call cannot invalidate the
  // loop, and the shared pointers keep the listeners alive until it ends. The newcomer gets the
  // next event.
  auto list = it->second;
  for (auto& analytics : list) call(*analytics);
}

void AnalyticsAdsService::SendAdRequested(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdRequested(p); });
}
void AnalyticsAdsService::SendAdLoaded(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdLoaded(p); });
}
void AnalyticsAdsService::SendAdLoadFailed(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdLoadFailed(p); });
}
void AnalyticsAdsService::SendAdTryShow(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdTryShow(p); });
}
void AnalyticsAdsService::SendAdShow(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdShow(p); });
}
void AnalyticsAdsService::SendAdShowFailed(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdShowFailed(p); });
}
void AnalyticsAdsService::SendAdNeeded(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdNeeded(p); });
}
void AnalyticsAdsService::SendAdFullyWatched(const IAdActionParams& p) {
  // Counted even when no listener is registered for the type, and a listener that reads the count
  // already sees this view.
  IncreaseFullViewsCount(p.AdType(), 1);
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdFullyWatched(p); });
}
void AnalyticsAdsService::SendAdClosed(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdClosed(p); });
}
void AnalyticsAdsService::SendAdClicked(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdClicked(p); });
}
void AnalyticsAdsService::SendAdImpressionReceived(const IAdActionParams& p) {
  ForType(p, [&](IAnalyticsAds& a) { a.SendAdImpressionReceived(p); });
}

void AnalyticsAdsService::SendMediationInit(const std::string& mediationName, const std::string& version) {
  // Copied for the same reason as in ForType, as are the lists in the two methods below.
  auto list = _analyticsAdMediations;
  for (auto& m : list) m->SendMediationInit(mediationName, version);
}
void AnalyticsAdsService::SendMediationInitSuccess(const std::string& mediationName) {
  auto list = _analyticsAdMediations;
  for (auto& m : list) m->SendMediationInitSuccess(mediationName);
}
void AnalyticsAdsService::SendMediationInitFail(const std::string& mediationName) {
  auto list = _analyticsAdMediations;
  for (auto& m : list) m->SendMediationInitFail(mediationName);
}

// A missing counter reads as 0, so the first view stores 1. Types without a key are ignored here,
// since SendAdFullyWatched passes in whatever type it is given, whereas GetFullViewsCount throws
// for them.
void AnalyticsAdsService::IncreaseFullViewsCount(AdType adType, int addValue) {
  const char* key = adType == AdType::RewardedVideo  ? RewardedVideoCountKey
                    : adType == AdType::Interstitial ? InterstitialVideoCountKey
                                                     : nullptr;
  if (!key) return;
  auto& prefs = engine::services().prefs();
  prefs.SetInt(key, prefs.GetInt(key, 0) + addValue);
}

int AnalyticsAdsService::GetFullViewsCount(AdType adType) const {
  if (adType == AdType::RewardedVideo) return engine::services().prefs().GetInt(RewardedVideoCountKey, 0);
  if (adType == AdType::Interstitial) return engine::services().prefs().GetInt(InterstitialVideoCountKey, 0);
  throw std::logic_error(std::string("Counting full AdType(") + AdTypeEnumName(adType) + ") views not implemented");
}

void AnalyticsAdsService::ClearAdNeededMemory() {
  for (auto& [type, list] : _analyticsAdsByAdType) {
    for (auto& analytics : list) {
      // Listeners of other classes are skipped by the cast. One registered under two types is
      // cleared twice, which changes nothing more.
      if (auto* counters = dynamic_cast<AbstractAnalyticsAdsWithCounters*>(analytics.get())) counters->ClearAdNeededLog();
    }
  }
}

}  // namespace plumix_sdk
