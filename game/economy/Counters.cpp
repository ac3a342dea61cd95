/*
 * Holds the scene's two balances, one fractional and one whole-number, each as a plain working
 * copy beside its saved value. OnCreate has to come first, since it creates the saved values that
 * later calls read through without a check. A change goes to the copy, then to the saved value,
 * and then to the label and listeners. Gains also build up in a second saved total, which is
 * reported and cleared when the application loses focus.
 */
#include "game/economy/Counters.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Text.h"
#include "game/ads/CustomAnalytics.h"
#include "game/economy/InstanceSlot.h"
#include "game/economy/EconomyText.h"
#include "game/economy/seams/UpgradeButtons.h"

namespace kestrune {

Counter* Counter::instance() { return SceneInstance<Counter>::Get(); }

void Counter::OnCreate() {
  using hc_kestrune_core::FiniteNonNegative;
  amountOfCoins.emplace("coinsAmount", 0.0, FiniteNonNegative<double>);
  _moneyCollected.emplace("moneyCollected", 0.0, FiniteNonNegative<double>);
  SceneInstance<Counter>::Set(this);
  coinsAmount = amountOfCoins->Value();
}

void Counter::OnEnable() {
  // An upgrade tab opens: open panels re-check what is affordable.
  connections_ += upgrade_object::UpgradeButtons::OnButtonPressed.Connect([this](PopupTypes) { Check(); });
}

void Counter::OnDisable() { connections_.Clear(); }

void Counter::Start() { UpdateText(); }

void Counter::UpdateText() {
  if (text) text->text = CoinText(coinsAmount);
  // Raised even with no label assigned, so listeners do not depend on this component having a
  // text.
  OnCoinsAmountChanged.Raise(coinsAmount);
}

void Counter::Add(double amount) {
  coinsAmount += amount;
  amountOfCoins->SetValue(coinsAmount);
  // Raised before the collected total grows: a handler that reads moneyCollected() here does not
  // yet see this gain, though the balance already includes it.
  OnCoinsAmountGet.Raise(amount);
  _moneyCollected->SetValue(_moneyCollected->Value() + amount);
  UpdateText();
}

void Counter::Buy(double price) { Remove(price); }

void Counter::Remove(double price) {
  coinsAmount -= price;
  amountOfCoins->SetValue(coinsAmount);
  UpdateText();
  // Only the announced amount is truncated: a price of 12.7 takes 12.7 from the balance and
  // reports 12.
  OnCoinsAmountSpend.Raise(std::trunc(price));
}

void Counter::Check() { OnCoinsAmountChanged.Raise(coinsAmount); }

void Counter::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  // Without the analytics component the amount stays collected, to be reported on a later loss.
  auto* analytics = ::ads::CustomAnalytics::Analytics();
  if (!analytics) return;
  analytics->SCGameSession(_moneyCollected->Value());
  _moneyCollected->SetValue(0.0);
}

namespace {
// A reward near the top of an int would otherwise overflow it.
int SaturatingAdd(int a, int b) {
  int sum = 0;
  // The builtin returns true on overflow, which can only happen in the direction of b's sign. For
  // example, 2147483647 plus 5 stays at 2147483647.
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
}  // namespace

HardValueCounter* HardValueCounter::instance() { return SceneInstance<HardValueCounter>::Get(); }

void HardValueCounter::OnCreate() {
  using hc_kestrune_core::NonNegative;
  amountOfCoins.emplace("harvValueAmount", kStartingAmount, NonNegative<int>);
  _moneyCollected.emplace("hardMoneyCollected", 0, NonNegative<int>);
  SceneInstance<HardValueCounter>::Set(this);
  coinsAmount = amountOfCoins->Value();
}

void HardValueCounter::Start() { UpdateText(); }

void HardValueCounter::UpdateText() {
  if (text) text->text = std::to_string(coinsAmount);
  OnCoinsAmountChanged.Raise(coinsAmount);
}

void HardValueCounter::Add(int amount) {
  coinsAmount = SaturatingAdd(coinsAmount, amount);
  amountOfCoins->SetValue(coinsAmount);
  _moneyCollected->SetValue(SaturatingAdd(_moneyCollected->Value(), amount));
  UpdateText();
}

bool HardValueCounter::CanBuy(int price) {
  if (coinsAmount < price) return false;
  coinsAmount -= price;
  amountOfCoins->SetValue(coinsAmount);
  // Spend handlers run before the label and the balance event here, the reverse of
  // Counter::Remove.
  OnCoinsSpend.Raise(price);
  UpdateText();
  return true;
}

void HardValueCounter::Check() { OnCoinsAmountChanged.Raise(coinsAmount); }

void HardValueCounter::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  auto* analytics = ::ads::CustomAnalytics::Analytics();
  if (!analytics) return;
  analytics->HCGameSession(_moneyCollected->Value());
  _moneyCollected->SetValue(0);
}

}  // namespace kestrune
