/*
 * Shows the tapped booster offer and turns a purchase or a watched ad into OnBoostBought. A tap
 * event leads to SetPopup, which chooses texts and sprite by type, stores the type and price, and
 * opens the popup. Buy and OnRewardWatched later act on what was stored, so SetPopup must have run
 * first. Balance changes reach CheckForPrice, which compares them with the same stored price.
 */
#include "game/boosters/BoosterPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/boosters/Booster.h"
#include "game/economy/Counters.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/text/Localization.h"

namespace kestrune {

void BoosterPopup::OnEnable() {
  Popup::OnEnable();
  // A tap is heard only between OnEnable and OnDisable; SetPopup then fills and opens the popup in
  // one go.
  connections_ += Booster::OnBoostButtonTapped.Connect([this](BoostType t, int price, int time) { SetPopup(t, price, time); });
  connections_ += HardValueCounter::OnCoinsAmountChanged.Connect([this](int amount) { CheckForPrice(amount); });
}

void BoosterPopup::OnDisable() {
  // Drops only the event subscriptions made in OnEnable. Those made in Start sit in
  // buttonConnections_ and survive a disable, so enabling again does not need Start to reconnect
  // them.
  connections_.Clear();
  Popup::OnDisable();
}

void BoosterPopup::Start() {
  // Wiring stops at the first missing button, as the scenes are built in this order.
  if (!buyButton) return;
  buttonConnections_ += buyButton->onClick.Connect([this] { Buy(); });
  if (!closeButton) return;
  buttonConnections_ += closeButton->onClick.Connect([this] { ClosePopup(); });
  if (!closeField) return;
  buttonConnections_ += closeField->onClick.Connect([this] { ClosePopup(); });
  if (!rwButton) return;
  // The lambda reads _adsListener when the button is tapped, so it may be connected before the
  // listener is looked up below.
  buttonConnections_ += rwButton->onClick.Connect([this] {
    if (_adsListener) _adsListener->ShowReward("booster");
  });
  _adsListener = gameObject().GetComponentInChildren<ads::AdsListener>(true);
  if (_adsListener) buttonConnections_ += _adsListener->receiveRewardEvent.Connect([this] { OnRewardWatched(); });
}

void BoosterPopup::SetPopup(BoostType t, int price, int time) {
  LocalizationTextID title;
  LocalizationTextID description;
  std::string sprite;
  switch (t) {
    case BoostType::EnergyBooster:
      title = LocalizationTextID::booster_energyBoost_name;
      description = LocalizationTextID::booster_energyBoost_description;
      sprite = energySprite;
      break;
    case BoostType::TapIncomeBooster3x:
      title = LocalizationTextID::booster_tapBoost_name;
      description = LocalizationTextID::booster_tapBoost_description;
      sprite = tapIncomeSprite;
      break;
    case BoostType::PassiveIncomeBooster3x:
      title = LocalizationTextID::booster_passiveBoost_name;
      description = LocalizationTextID::booster_passiveBoost_description;
      sprite = passiveIncomeSprite;
      break;
    case BoostType::PassiveAndTapIncome30x:
      title = LocalizationTextID::booster_discoBoost_name;
      description = LocalizationTextID::booster_discoBoost_description;
      sprite = passiveAndTapIncomeSprite;
      break;
    default:
      // An unknown type returns before anything is stored, so the previous type and price stay and
      // the popup is not opened.
      engine::log::Error("Specified argument was out of the range of valid values. (Parameter 'type')");
      return;
  }
  _type = t;
  _price = price;
  if (boosterImage) boosterImage->sprite = sprite;
  auto* localization = Localization::Instance();
  if (titleText) {
    titleText->SetID(title);
    if (localization) localization->SetChangeableText(*titleText);
  }
  if (descriptionText) {
    descriptionText->SetID(description);
    if (localization) localization->SetChangeableText(*descriptionText);
    descriptionText->ChangeValue(time);
  }
  // CheckForPrice compares against _price, so this must come after the new price is stored;
  // otherwise the button would reflect the previous offer.
  if (auto* hard = HardValueCounter::instance()) CheckForPrice(hard->CoinsAmount());
  ChangeButtonText(price);
  OpenPopup();
}

void BoosterPopup::CheckForPrice(int amount) {
  // A balance equal to the price is enough: at price 50, 49 disables the button and 50 enables it.
  if (buyButton) buyButton->interactable = amount >= _price;
}

void BoosterPopup::ChangeButtonText(int price) {
  // The label is searched for only if the field is unset, and the result is kept for later calls.
  if (buyButton && !buyButtonText) buyButtonText = buyButton->gameObject().GetComponentInChildren<engine::ui::Text>(true);
  if (buyButtonText) buyButtonText->text = std::to_string(price);
}

void BoosterPopup::Buy() {
  // The offer may have run out behind the popup; then nothing would start, so nothing is charged.
  if (!Booster::Find(_type)) {
    engine::log::Warning("The booster offer has gone; nothing was charged");
    ClosePopup();
    return;
  }
  auto* hard = HardValueCounter::instance();
  // If this check fails, the popup stays open and no event is raised; the button is brought in
  // line with the current balance.
  if (!hard || !hard->CanBuy(_price)) {
    if (hard) CheckForPrice(hard->CoinsAmount());
    return;
  }
  OnBoostBought.Raise(_type);
  ClosePopup();
}

void BoosterPopup::OnRewardWatched() {
  // The ad replaces payment, so neither price nor balance is consulted here.
  OnBoostBought.Raise(_type);
  ClosePopup();
}

void BoosterPopup::OpenPopup() {
  Popup::OpenPopup();
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOn();
  _isOpened = true;
  if (panel) panel->SetActive(true);
}

void BoosterPopup::ClosePopup() {
  Popup::ClosePopup();
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOff();
  _isOpened = false;
  if (panel) panel->SetActive(false);
}

}  // namespace kestrune
