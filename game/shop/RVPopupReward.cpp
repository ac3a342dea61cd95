/*
 * Shows what a rewarded ad brought. While enabled it listens to two static events, one for
 * boosters and one for other rewards; each leads to an Init overload that sets type, amount and
 * label and then opens the popup. Opening and closing also switch the canvas blur and the panel,
 * and both buttons lead to ClosePopup.
 */
#include "game/shop/RVPopupReward.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/Booster.h"
#include "game/economy/EconomyText.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/shop/RewardPopup.h"

namespace kestrune {

void RVPopupReward::OnEnable() {
  Popup::OnEnable();
  enabled_ += Booster::OnRVWatched.Connect([this](BoostType type) { Init(type); });
  enabled_ += RewardPopup::OnRVWatcheds.Connect([this](RewardType type, double paid) { Init(type, paid); });
}

void RVPopupReward::OnDisable() {
  Popup::OnDisable();
  enabled_.Clear();
}

void RVPopupReward::Start() {
  // Kept apart from the event connections, which OnDisable drops and OnEnable makes again: the
  // clicks are connected in Start and survive disabling.
  if (button) buttons_ += button->onClick.Connect([this] { ClosePopup(); });
  if (closeField) buttons_ += closeField->onClick.Connect([this] { ClosePopup(); });
}

void RVPopupReward::SetIcon(const std::string& sprite) {
  if (icon) icon->sprite = sprite;
}

void RVPopupReward::Init(BoostType type) {
  switch (type) {
    case BoostType::EnergyBooster: SetIcon(energySprite); break;
    case BoostType::TapIncomeBooster3x: SetIcon(tapSprite); break;
    case BoostType::PassiveIncomeBooster3x: SetIcon(passiveSprite); break;
    case BoostType::PassiveAndTapIncome30x: SetIcon(boostSprite); break;
    default: throw std::out_of_range("type");
  }
  _type = RewardType::RandomBooster;
  amount = 0.0;
  // A booster has no amount, so what an earlier reward left in the label is cleared.
  if (amountText) amountText->text.clear();
  OpenPopup();
}

// An unknown kind throws before type, amount or label change, so the popup keeps its previous
// content and is not opened.
void RVPopupReward::Init(RewardType type, double paid) {
  std::string text;
  switch (type) {
    case RewardType::HardValue:
      // The cast drops the fraction: 25.9 shows as +25.
      text = "+" + std::to_string(static_cast<long long>(paid));
      SetIcon(hardValueSprite);
      break;
    case RewardType::SoftValue:
      text = "+" + CoinText(paid);
      SetIcon(SoftValueSprite);
      break;
    case RewardType::SoftValueGift: SetIcon(SoftValueSprite); break;
    case RewardType::RandomBooster: break;
    case RewardType::PassiveIncome2x: SetIcon(passiveSprite); break;
    case RewardType::TapIncome2x: SetIcon(tapSprite); break;
    case RewardType::TapIncomeAndPassiveIncome10x: SetIcon(boostSprite); break;
    default: throw std::out_of_range("type");
  }
  _type = type;
  amount = paid;
  // Kinds that built no text leave it empty, which clears the label.
  if (amountText) amountText->text = text;
  OpenPopup();
}

void RVPopupReward::OpenPopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOn();
  Popup::OpenPopup();
  if (panel) panel->SetActive(true);
}

void RVPopupReward::ClosePopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOff();
  Popup::ClosePopup();
  if (panel) panel->SetActive(false);
}

}  // namespace kestrune
