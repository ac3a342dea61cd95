/*
 * Turns a tapped bubble into an offer and, after the ad, into currency or a booster. A tap reaches
 * SetupPopup, which stores the kind, marks the offer as pending and opens the popup; WatchAd then
 * asks the listener for an ad, and its reward event runs AdsWatched, which pays by the stored kind
 * and closes the popup. The pending flag ties these steps together: SetupPopup sets it, and either
 * a pay-out or a close clears it. A booster that cannot start at once is parked, and Update
 * retries it until it starts or the wait runs out.
 */
#include "game/shop/RewardPopup.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsListener.h"
#include "game/boosters/Booster.h"
#include "game/economy/Counters.h"
#include "game/economy/FlyingValue.h"
#include "game/economy/PassiveIncome.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/locations/LocationNumber.h"
#include "game/shop/RewardController.h"
#include "game/shop/RewardFlyingPopup.h"

namespace kestrune {
namespace {

// How long a won booster may wait for its offer to finish leaving before it is given up.
constexpr float kBoosterWait = 5.0f;

}  // namespace

void RewardPopup::OnCreate() {
  Popup::OnCreate();
  _adsListener = gameObject().GetComponentInChildren<ads::AdsListener>(true);
  // The pay-out reaches the armed listener even after the popup was closed behind the ad.
  if (_adsListener) connections_ += _adsListener->receiveRewardEvent.Connect([this] { AdsWatched(); });
}

// Bubble taps are heard only between OnEnable and OnDisable, while the button and ad connections
// made elsewhere stay until OnDestroy.
void RewardPopup::OnEnable() {
  Popup::OnEnable();
  tapped_ = RewardFlyingPopup::OnRewardTapped.Connect([this](RewardType type) { SetupPopup(type); });
}

void RewardPopup::OnDisable() {
  Popup::OnDisable();
  tapped_.Disconnect();
}

// The handlers capture this, so they must be gone before the component is.
void RewardPopup::OnDestroy() { connections_.Clear(); }

void RewardPopup::Start() {
  if (watchRVButton) connections_ += watchRVButton->onClick.Connect([this] { WatchAd(); });
  if (closeButton) connections_ += closeButton->onClick.Connect([this] { ClosePopup(); });
  if (closeField) connections_ += closeField->onClick.Connect([this] { ClosePopup(); });
}

// Chooses texts, sprite and duration in locals first and touches members only after the switch, so
// a kind that throws leaves the previous offer and the popup as they were.
void RewardPopup::SetupPopup(RewardType type) {
  LocalizationTextID title{}, description{};
  // Filled for the three booster kinds only; for gems and coins it stays empty and the description
  // gets no number.
  std::optional<int> number;
  const std::string* sprite = nullptr;
  switch (type) {
    case RewardType::HardValue:
      title = LocalizationTextID::reward_HC_AD_name;
      description = LocalizationTextID::reward_HC_AD_description;
      sprite = &hardValueSprite;
      break;
    case RewardType::SoftValue:
      title = LocalizationTextID::reward_SC_AD_name;
      description = LocalizationTextID::reward_SC_AD_description;
      sprite = &softValueSprite;
      break;
    case RewardType::PassiveIncome2x:
      title = LocalizationTextID::reward_passiveBoost_AD_name;
      description = LocalizationTextID::reward_passiveBoost_AD_description;
      number = Booster::DurationInDescriptionUnit(BoostType::PassiveIncomeBooster3x, timeInSecPassiveBooster);
      sprite = &passiveIncomeSprite;
      break;
    case RewardType::TapIncome2x:
      title = LocalizationTextID::reward_tapBoost_AD_name;
      description = LocalizationTextID::reward_tapBoost_AD_description;
      number = Booster::DurationInDescriptionUnit(BoostType::TapIncomeBooster3x, timeInSecTapBooster);
      sprite = &tapIncomeSprite;
      break;
    case RewardType::TapIncomeAndPassiveIncome10x:
      title = LocalizationTextID::reward_discoBoos_AD_name;
      description = LocalizationTextID::booster_discoBoost_description;
      number = Booster::DurationInDescriptionUnit(BoostType::PassiveAndTapIncome30x, timeInSecPassiveAndTapBooster);
      sprite = &boostSprite;
      break;
    default:
      throw std::out_of_range("_type");
  }
  _type = type;
  // From here one reward event may pay. ClosePopup clears this again, so each new offer has to
  // come through this method.
  offerPending_ = true;
  if (icon && sprite) icon->sprite = *sprite;
  if (LocaliztedText* t = titleText.get()) {
    t->SetID(title);
    t->SetChangeableText();
  }
  if (LocaliztedText* d = descriptionText.get()) {
    d->SetID(description);
    d->SetChangeableText();
    if (number) d->ChangeValue(*number);
  }
  OpenPopup();
}

void RewardPopup::WatchAd() {
  if (_adsListener) _adsListener->ShowReward("reward");
}

void RewardPopup::AdsWatched() {
  if (!offerPending_) return;
  // Cleared before anything is paid, so another reward event, even one raised while this pay-out
  // is running, stops at the check above.
  offerPending_ = false;
  double amount = 0.0;
  switch (_type) {
    case RewardType::HardValue: {
      LocationNumber* number = LocationNumber::instance();
      // The gift grows with the location: with the default 10 and 5, location 3 gives 10 + 3 * 5 =
      // 25 gems. Without a LocationNumber the location counts as 1, which gives 15.
      int gems = hardValueAmount + (number ? number->CurrentLocationNumber() : 1) * hardValueStep;
      if (auto* hard = HardValueCounter::instance()) hard->Add(gems);
      if (auto* spawner = ValueParticleSpawner::instance()) spawner->Spawn(true, upgrade_object::State::None, gems);
      amount = gems;
      break;
    }
    case RewardType::SoftValue: {
      PassiveIncome* passive = PassiveIncome::instance();
      RewardController* controller = RewardController::instance();
      // The coins are a stretch of passive income: 2 coins a second times the default 300 makes
      // 600, then scaled by the controller's multiplier, or by 1 without a controller. Without a
      // PassiveIncome the amount is 0.
      amount = (passive ? passive->IncomeInSec() : 0.0) * softValueMultiply *
               (controller ? controller->CoinMultiplier(HardValueImprovementsType::IncreaseSoftValueFromRewards) : 1.0);
      if (auto* coins = Counter::instance()) coins->Add(amount);
      if (auto* spawner = ValueParticleSpawner::instance()) spawner->Spawn(false, upgrade_object::State::None, amount);
      break;
    }
    case RewardType::PassiveIncome2x: StartBooster(BoostType::PassiveIncomeBooster3x, timeInSecPassiveBooster); break;
    case RewardType::TapIncome2x: StartBooster(BoostType::TapIncomeBooster3x, timeInSecTapBooster); break;
    case RewardType::TapIncomeAndPassiveIncome10x:
      StartBooster(BoostType::PassiveAndTapIncome30x, timeInSecPassiveAndTapBooster);
      break;
    default:
      throw std::out_of_range("_type");
  }
  // Boosters leave the amount at its initial 0. Listeners run before the popup closes, and after
  // the counters have been credited.
  OnRVWatcheds.Raise(_type, amount);
  ClosePopup();
}

// The booster's offer may be hidden: it is shown and started all the same.
bool RewardPopup::TryStartBooster(BoostType type, float seconds) {
  // The plain start is tried first, so a hidden offer is switched on only when that fails. Offers
  // that are already active are skipped below, since the first call has just failed with them in
  // place.
  if (Booster::StartByType(type, seconds)) return true;
  for (Booster* booster : gameObject().scene().FindObjectsOfType<Booster>(true)) {
    if (booster->type != type || booster->gameObject().activeInHierarchy()) continue;
    booster->gameObject().SetActive(true);
    if (Booster::StartByType(type, seconds)) return true;
  }
  return false;
}

void RewardPopup::StartBooster(BoostType type, float seconds) {
  // Listeners hear of the booster before the start is tried, so they are told even when it then
  // has to wait.
  if (OnRewardBoostActiveted.HandlerCount() > 0) OnRewardBoostActiveted.Raise(type, seconds);
  if (TryStartBooster(type, seconds)) return;
  // Parks the booster for Update and counts its wait from zero.
  pendingBooster_ = std::make_pair(type, seconds);
  pendingFor_ = 0.0f;
}

void RewardPopup::Update() {
  if (!pendingBooster_) return;
  pendingFor_ += time().deltaTime;
  // The start is tried before the time is checked, so the frame that passes the limit still gets a
  // last attempt.
  if (TryStartBooster(pendingBooster_->first, pendingBooster_->second)) {
    pendingBooster_.reset();
  } else if (pendingFor_ > kBoosterWait) {
    engine::log::Warning("A booster won as a reward found no offer to start");
    pendingBooster_.reset();
  }
}

void RewardPopup::OpenPopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOn();
  Popup::OpenPopup();
  if (panel) panel->SetActive(true);
}

// Also the last step of AdsWatched, where the flag is already down and only the blur and the panel
// are left to undo.
void RewardPopup::ClosePopup() {
  // Closing without watching forfeits the offer.
  offerPending_ = false;
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOff();
  Popup::ClosePopup();
  if (panel) panel->SetActive(false);
}

}  // namespace kestrune
