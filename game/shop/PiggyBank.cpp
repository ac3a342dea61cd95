/*
 * Keeps a saved amount that grows with rewarded ads and is paid out by a purchase. IncreaseAmount
 * and OpenPiggyBank both end in UpdateText, which refreshes the label, the button's lock and the
 * save together, so new code that changes _amount has to call it too.
 */
#include "game/shop/PiggyBank.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/economy/Counters.h"
#include "game/economy/FlyingValue.h"
#include "services/iap/IAPButton.h"

namespace kestrune {

void PiggyBank::OnCreate() {
  _amountSave.emplace(kAmountKey, 0);
  _amount = std::max(0, _amountSave->Value());
  connections_ += ads::AdsListener::OnRewardWatched.Connect([this] { IncreaseAmount(); });
  if (engine::ui::Button* button = unlockButton.get()) {
    if (auto* purchase = button->gameObject().GetComponent<iap::IAPButton>()) {
      // Evaluated when called, so the payload carries the amount of that moment, not of scene
      // start.
      purchase->payload = [this] { return PurchasePayload(); };
    }
  }
}

void PiggyBank::Start() { UpdateText(); }

void PiggyBank::OnDestroy() { connections_.Clear(); }

void PiggyBank::IncreaseAmount() {
  if (_amount >= _maxAmount) return;
  _amount += _increaseAmountPerRV;
  UpdateText();
}

void PiggyBank::UpdateText() {
  if (engine::ui::Text* label = text.get()) label->text = std::to_string(_amount) + "/" + std::to_string(_maxAmount);
  CheckForOpen();
  SaveValues();
}

void PiggyBank::CheckForOpen() {
  // Strictly more than the minimum: with the default values 1000 stays locked and 1200 unlocks.
  if (engine::ui::Button* button = unlockButton.get()) button->interactable = _minAmount < _amount;
}

void PiggyBank::SaveValues() {
  if (_amountSave) _amountSave->SetValue(_amount);
}

void PiggyBank::OpenPiggyBank(const std::string& payload) {
  int paid = _amount;
  int fixed = 0;
  auto [end, error] = std::from_chars(payload.data(), payload.data() + payload.size(), fixed);
  // With payload "1200" and 1600 in the bank after two more ads, 1200 is paid and 400 stays.
  if (error == std::errc() && end == payload.data() + payload.size() && fixed >= 0) paid = fixed;
  if (auto* hard = HardValueCounter::instance()) hard->Add(paid);
  if (auto* spawner = ValueParticleSpawner::instance()) {
    spawner->Spawn(true, upgrade_object::State::None, static_cast<float>(paid));
  }
  // What ads added while the purchase was under way stays in the bank.
  _amount = std::max(0, _amount - paid);
  UpdateText();
}

}  // namespace kestrune
