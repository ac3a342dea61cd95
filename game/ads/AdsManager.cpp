/*
 * Drives the ad SDK through its events. Start connects to the initialisation event and starts the
 * SDK; its answer attaches the interstitial and rewarded handlers, shows the banner and requests
 * the first ads. Afterwards, failed loads are retried after a growing delay, and closed ads
 * trigger the next load. Update counts down two timers: one gates interstitials, the other
 * measures time without touch and triggers them.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CustomAnalytics.h"
#include "services/ads/Mediation.h"

namespace kestrune::ads {
namespace {

ads_mediation::Mediation& Sdk() { return ads_mediation::mediation(); }

}  // namespace

float AdsManager::RetryDelaySeconds(int failedAttempts) {
  // ldexp(1, n) is 2 to the power n: 3 failures give 8 seconds, and 9 are clamped to 6 and give
  // 64. Zero or less gives 1.
  return std::ldexp(1.0f, std::clamp(failedAttempts, 0, 6));
}

void AdsManager::OnCreate() {
  Singleton::OnCreate();
  const AdsSettings& settings = InstalledAdsSettings();
  sdkKey_ = settings.sdkKey;
  interAd = settings.interAd;
  rewardedAd = settings.rewardedAd;
  bannerAd = settings.bannerAd;
}

void AdsManager::Start() {
  // A second manager in the scene is on its way out and must not drive the SDK.
  if (Instance() != this) return;
  // Connected before InitializeSdk, so an answer that arrives during that call is not missed.
  initializedConnection_ = Sdk().OnSdkInitializedEvent.Connect([this] { OnSdkInitialized(); });
  Sdk().SetSdkKey(sdkKey_);
  Sdk().InitializeSdk();
  // The gate starts shut for a full pause, so no interstitial opens the session.
  _adsTimer = adsTimerOffset;
}

void AdsManager::OnSdkInitialized() {
  // A later answer (another scene's manager asking again) must not attach the handlers twice.
  sdkConnections_.Clear();
  // Handlers go on before the first loads, so that the outcome of those loads is heard.
  AttachInterstitialHandlers();
  AttachRewardedHandlers();
  InitializeBannerAds();
  LoadInterstitial();
  LoadRewardedAd();
}

void AdsManager::AttachInterstitialHandlers() {
  auto& events = Sdk().Interstitial;
  sdkConnections_ += events.OnAdLoadedEvent.Connect([this](const std::string&, const auto&) {
    _interstitialLoadAttempt = 0;
  });
  sdkConnections_ += events.OnAdLoadFailedEvent.Connect([this](const std::string&, const auto&) {
    // Counted before the delay is worked out, so the first failure waits 2 seconds, not 1. A
    // successful load sets the count back to zero, and the next failure starts again at 2.
    ++_interstitialLoadAttempt;
    Invoke("LoadInterstitial", RetryDelaySeconds(_interstitialLoadAttempt), [this] { LoadInterstitial(); });
  });
  sdkConnections_ += events.OnAdDisplayedEvent.Connect([](const std::string&, const auto&) {});
  sdkConnections_ += events.OnAdClickedEvent.Connect([](const std::string&, const auto&) {});
  sdkConnections_ += events.OnAdHiddenEvent.Connect([this](const std::string&, const auto&) {
    LoadInterstitial();
    // Replaces the infinity set by ShowInterstitial with a finite pause; without this the
    // countdown could not reopen the gate after a normal close.
    _adsTimer = adsTimerOffset;
  });
  // The gate stays shut after a failed display: only a rewarded ad reopens it.
  sdkConnections_ += events.OnAdDisplayFailedEvent.Connect(
      [this](const std::string&, const auto&, const auto&) { LoadInterstitial(); });
}

void AdsManager::AttachRewardedHandlers() {
  auto& events = Sdk().Rewarded;
  sdkConnections_ += events.OnAdLoadedEvent.Connect([this](const std::string&, const auto&) {
    _rewardedLoadAttempt = 0;
  });
  // Same back-off as for interstitials but with its own counter, so trouble with one format does
  // not slow the other.
  sdkConnections_ += events.OnAdLoadFailedEvent.Connect([this](const std::string&, const auto&) {
    ++_rewardedLoadAttempt;
    Invoke("LoadRewardedAd", RetryDelaySeconds(_rewardedLoadAttempt), [this] { LoadRewardedAd(); });
  });
  sdkConnections_ += events.OnAdDisplayedEvent.Connect([](const std::string&, const auto&) {});
  sdkConnections_ += events.OnAdClickedEvent.Connect([](const std::string&, const auto&) {});
  sdkConnections_ += events.OnAdRevenuePaidEvent.Connect([](const std::string&, const auto&) {});
  sdkConnections_ += events.OnAdHiddenEvent.Connect([this](const std::string&, const auto&) { LoadRewardedAd(); });
  sdkConnections_ += events.OnAdDisplayFailedEvent.Connect(
      [this](const std::string&, const auto&, const auto&) { LoadRewardedAd(); });
  sdkConnections_ += events.OnAdReceivedRewardEvent.Connect(
      [this](const std::string&, const auto&, const auto&) {
        // A paid reward restarts the interstitial pause and puts the game back to normal speed,
        // whatever time scale was set before.
        _adsTimer = adsTimerOffset;
        world().time().timeScale = 1.0f;
      });
}

void AdsManager::InitializeBannerAds() {
  Sdk().CreateBanner(bannerAd, ads_mediation::BannerPosition::BottomCenter);
  Sdk().SetBannerBackgroundColor(bannerAd, ads_mediation::BannerColor{0.0f, 0.0f, 0.0f, 0.0f});
  Sdk().ShowBanner(bannerAd);
}

void AdsManager::LoadInterstitial() { Sdk().LoadInterstitial(interAd); }
void AdsManager::LoadRewardedAd() { Sdk().LoadRewardedAd(rewardedAd); }

bool AdsManager::IsRewardedReady() const { return Sdk().IsRewardedAdReady(rewardedAd); }
bool AdsManager::IsInterstitialReady() const { return Sdk().IsInterstitialReady(interAd); }

void AdsManager::ShowRewardedAd() {
  // Returning here leaves the interstitial timer alone, so a request with no ready ad does not
  // postpone interstitials.
  if (!IsRewardedReady()) return;
  Sdk().ShowRewardedAd(rewardedAd);
  _adsTimer = adsTimerOffset;
  LoadRewardedAd();
}

void AdsManager::ShowInterstitial() {
  // Both conditions must hold. A refusal changes no timer and reports nothing.
  if (_adsTimer > 0.0f || !IsInterstitialReady()) return;
  if (::ads::CustomAnalytics* analytics = ::ads::CustomAnalytics::Analytics()) {
    analytics->AdsStarted(::ads::AdsType::interstitial, ::ads::PlacementType::Lose);
    analytics->AdsWatched(::ads::AdsType::interstitial, ::ads::PlacementType::Lose, "interstitial");
  }
  Sdk().ShowInterstitial(interAd);
  LoadInterstitial();
  // Infinity minus any frame time is still infinity, so Update cannot open the gate while the ad
  // is up; it takes an event or a rewarded show that assigns a finite value.
  _adsTimer = kOnScreen;
}

void AdsManager::Update() {
  if (Instance() != this) return;
  float dt = time().deltaTime;
  // May run far below zero; the gate only tests for a value above zero.
  _adsTimer -= dt;
  const engine::Input& pointer = engine::input();
  if (pointer.touchCount() > 0 || pointer.buttonHeld()) {
    // A touch or held button restarts the idle count. With an offset of 60, an interstitial is
    // tried after 60 seconds without either.
    _afkAdsTimer = adsTimerOffset;
  } else {
    _afkAdsTimer -= dt;
  }
  if (_afkAdsTimer <= 0.0f) {
    // Reset before the attempt and whatever its outcome, so a refused interstitial is tried again
    // after another full idle period, not on the next frame.
    _afkAdsTimer = adsTimerOffset;
    ShowInterstitial();
  }
}

void AdsManager::OnDestroy() {
  // The handlers capture this, so they must be gone before the object is.
  sdkConnections_.Clear();
  initializedConnection_.Disconnect();
  // The banner belongs to the game scene; the next scene's manager shows it again.
  if (Instance() == this) Sdk().HideBanner(bannerAd);
}

}  // namespace kestrune::ads
