/*
 * Ties a rewarded-ad request to the one listener that should pay for it. ShowReward arms the
 * listener, asks the manager for an ad and reports the start; the SDK's reward event later reaches
 * OnRewardReceived, which pays if the listener is still the latest to have asked. All listeners
 * share one request counter.
 */
#include "game/ads/AdsListener.h"

#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomAnalytics.h"
#include "services/ads/Mediation.h"

namespace kestrune::ads {
namespace {

// Numbers every arming request of the run. A disabled listener does not hear OnRewardChanged, so
// without this it would stay armed beside the newer one and one ad would pay twice.
struct RequestCounter {
  unsigned long long latest = 0;
  RequestCounter() {
    // Capturing this is sound because the one instance is a function-local static.
    engine::RegisterStaticReset([this] { latest = 0; });
  }
};

RequestCounter& Requests() {
  static RequestCounter counter;
  return counter;
}

void ReportStarted(::ads::PlacementType placement) {
  if (::ads::CustomAnalytics* analytics = ::ads::CustomAnalytics::Analytics()) {
    analytics->AdsStarted(::ads::AdsType::rewarded, placement);
  }
}

void ShowRewarded() {
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowRewardedAd();
}

}  // namespace

// If A arms as request 1 and B as request 2, a disabled A still has its flag set, but 1 no longer
// equals 2.
bool AdsListener::isTrigger() const { return isTrigger_ && request_ == Requests().latest; }

void AdsListener::ShowReward(const std::string& adType) {
  _adType = adType;
  SetTrigger();
  // Arming comes first, so a reward event finds the listener ready.
  ShowRewarded();
  ReportStarted(placementType);
}

void AdsListener::SetTrigger() {
  OnRewardChanged.Raise(this);
  isTrigger_ = true;
  request_ = ++Requests().latest;
}

void AdsListener::SetTriggerFalse(AdsListener* sender) {
  // The sender hears its own event too and must not disarm itself.
  if (sender != this) isTrigger_ = false;
}

void AdsListener::SetActive() { isUsed = false; }

void AdsListener::OnEnable() {
  enabledConnections_ += OnRewardChanged.Connect([this](AdsListener* sender) { SetTriggerFalse(sender); });
}

void AdsListener::OnDisable() { enabledConnections_.Clear(); }

void AdsListener::Start() {
  // Kept apart from the enabled connections, so OnDisable does not cut off a pending reward.
  lifetimeConnections_ += ads_mediation::mediation().Rewarded.OnAdReceivedRewardEvent.Connect(
      [this](const std::string&, const ads_mediation::Reward&, const ads_mediation::AdInfo&) { OnRewardReceived(); });
  if (engine::ui::Button* button = rvButton.get()) {
    // The direct path neither arms the listener nor records an ad type.
    lifetimeConnections_ += button->onClick.Connect([this] {
      ShowRewarded();
      ReportStarted(placementType);
    });
  }
}

void AdsListener::OnDestroy() {
  enabledConnections_.Clear();
  lifetimeConnections_.Clear();
}

void AdsListener::OnRewardReceived() {
  // Each started listener hears each reward, so one that was not the last to ask drops any stale
  // flag and leaves.
  if (!isTrigger()) {
    isTrigger_ = false;
    return;
  }
  if (::ads::CustomAnalytics* analytics = ::ads::CustomAnalytics::Analytics()) {
    analytics->AdsWatched(::ads::AdsType::rewarded, placementType, _adType);
  }
  receiveRewardEvent.Raise();
  // Disarming makes one request pay once: another reward event without a new request stops at the
  // check above.
  isTrigger_ = false;
  OnRewardWatched.Raise();
}

}  // namespace kestrune::ads
