#pragma once
#include <limits>
#include <string>

#include "engine/core/Event.h"
#include "game/core/SingleInstance.h"

namespace kestrune::ads {

// The game's side of the ad-mediation SDK for one game scene: initialisation, loading with a retry
// back-off, the banner, rewarded shows and the interstitial cadence. Other code reaches it through
// Instance(), which is null where the scene has no manager.
class AdsManager : public hc_kestrune_core::Singleton<AdsManager> {
 public:
  // Seconds before the n-th failed load in a row (n >= 1) is tried again: 2, 4, 8, 16, 32, then 64.
  static float RetryDelaySeconds(int failedAttempts);

  // Ad-unit identifiers; creation copies them from the installed settings.
  std::string interAd;
  std::string rewardedAd;
  std::string bannerAd;
  // Designer field: the pause after an ad, and the untouched time before an interstitial is tried.
  float adsTimerOffset = 60.0f;

  bool IsRewardedReady() const;
  // Shows a ready rewarded ad and starts loading the next; does nothing when none is ready.
  void ShowRewardedAd();
  bool IsInterstitialReady() const;
  // Shows a ready interstitial once the gate is open, reporting it to analytics first.
  void ShowInterstitial();
  void LoadInterstitial();
  void LoadRewardedAd();
  void InitializeBannerAds();

  int interstitialLoadAttempt() const { return _interstitialLoadAttempt; }
  int rewardedLoadAttempt() const { return _rewardedLoadAttempt; }
  // Seconds until an interstitial may show; +infinity while one is on screen.
  float adsTimer() const { return _adsTimer; }
  float afkAdsTimer() const { return _afkAdsTimer; }

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static constexpr float kOnScreen = std::numeric_limits<float>::infinity();

  void OnSdkInitialized();
  void AttachInterstitialHandlers();
  void AttachRewardedHandlers();

  std::string sdkKey_;
  int _interstitialLoadAttempt = 0;
  int _rewardedLoadAttempt = 0;
  float _adsTimer = 0.0f;
  float _afkAdsTimer = 0.0f;
  engine::Connections sdkConnections_;
  engine::ScopedConnection initializedConnection_;
};

}  // namespace kestrune::ads
