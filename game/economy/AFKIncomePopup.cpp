/*
 * Shows the offline payout and pays it out once. SetPopup opens the panel and arms the offer; the
 * buttons and the ad reward then all lead to Pay, directly or through CollectX2. offerPending_
 * ties the two ends together, as only the first payment after SetPopup counts.
 */
#include "game/economy/AFKIncomePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/economy/FlyingValue.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/text/Localization.h"

namespace kestrune {

// Unlike the other popups it does not listen for the offline-payout notice: it is the one offered.
void AFKIncomePopup::OnEnable() {}

void AFKIncomePopup::Start() {
  if (collectButton) connections_ += collectButton->onClick.Connect([this] { Collect(); });
  // Closing the popup also collects the plain amount, so dismissing it loses nothing.
  if (closeField) connections_ += closeField->onClick.Connect([this] { Collect(); });
  _adsListener = gameObject().GetComponentInChildren<ads::AdsListener>(true);
  if (collectX2Button) {
    connections_ += collectX2Button->onClick.Connect([this] {
      // The click only asks for the ad; the doubled payment waits for receiveRewardEvent.
      if (_adsListener) _adsListener->ShowReward("afkIncomePopup");
    });
  }
  if (_adsListener) connections_ += _adsListener->receiveRewardEvent.Connect([this] { CollectX2(); });
}

void AFKIncomePopup::SetPopup(double amount) {
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOn();
  Popup::OpenPopup();
  if (panel) panel->SetActive(true);
  valueAmount = amount;
  offerPending_ = true;
  if (amountText) amountText->text = CoinText(amount);
  if (amountText2x) amountText2x->text = CoinText(amount * 2.0f);
  if (auto* localization = Localization::Instance(); localization && title) localization->SetChangeableText(*title);
}

void AFKIncomePopup::Collect() { Pay(valueAmount); }

void AFKIncomePopup::CollectX2() { Pay(valueAmount * 2.0f); }

void AFKIncomePopup::Pay(double amount) {
  // A rewarded pay-out that arrives after the offer was taken must not pay it a second time.
  if (!offerPending_) return;
  // Cleared before the coins are added, so a call made in response can't pay again. For an offer
  // of 150, collecting pays 150 and a later doubled call adds nothing.
  offerPending_ = false;
  if (auto* counter = Counter::instance()) counter->Add(amount);
  if (auto* spawner = ValueParticleSpawner::instance()) spawner->Spawn(false, upgrade_object::State::None, amount);
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOff();
  if (panel) panel->SetActive(false);
  ClosePopup();
}

}  // namespace kestrune
