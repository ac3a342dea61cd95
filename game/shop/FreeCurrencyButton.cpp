/*
 * Runs a button that pays hard currency and then locks itself for a day. The whole state is one
 * saved deadline: Update compares it with the clock and either shows the remaining time or unlocks
 * the button, and a click pays out and goes through Reset, which writes the next deadline. Update
 * returns early while the button is interactable, so Reset has to lock it before calling Update.
 */
#include "game/shop/FreeCurrencyButton.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/economy/FlyingValue.h"
#include "game/text/Localization.h"

namespace kestrune {

void FreeCurrencyButton::OnCreate() {
  // Seconds since 1970 as text: an int entry would run out in 2038. Empty: claimable.
  _deadlineSave.emplace(kDeadlineKey, std::string());
  _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  // Claimable only once the first check has found the deadline passed.
  if (_button) _button->interactable = false;
}

void FreeCurrencyButton::Start() {
  if (_button) connections_ += _button->onClick.Connect([this] { OnButtonClick(); });
  if (claimText) claimText->gameObject().SetActive(false);
  if (timerText) timerText->gameObject().SetActive(true);
}

long long FreeCurrencyButton::Now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(engine::services().clock().Now().time_since_epoch()).count();
}

// Text that is empty, malformed or followed by other characters reads as 0, a moment long past, so
// the currency becomes claimable instead of staying locked.
long long FreeCurrencyButton::Deadline() const {
  const std::string& text = _deadlineSave->Value();
  long long deadline = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), deadline);
  return error == std::errc() && end == text.data() + text.size() ? deadline : 0;
}

// The empty check matters for a deadline of 0: empty text also reads as 0, yet must still be
// replaced by a written value.
void FreeCurrencyButton::SetDeadline(long long deadline) {
  if (deadline == Deadline() && !_deadlineSave->Value().empty()) return;
  _deadlineSave->SetValue(std::to_string(deadline));
}

double FreeCurrencyButton::SecondsLeft() const {
  double left = static_cast<double>(Deadline() - Now());
  return std::clamp(left, 0.0, kCooldownSeconds);
}

// 3661.2 seconds round up to 3662 and give 01:01:02; the full wait gives 24:00:00, since hours are
// not wrapped.
std::string FreeCurrencyButton::DisplayTime(double secondsLeft) {
  long long total = static_cast<long long>(std::ceil(std::clamp(secondsLeft, 0.0, kCooldownSeconds)));
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

// Not a plain query: once the wait is over it also unlocks the button and swaps the timer for the
// claim text.
bool FreeCurrencyButton::FreeCurrencyAvailable() {
  if (SecondsLeft() > 0.0) return false;
  if (_button) _button->interactable = true;
  if (claimText) {
    claimText->gameObject().SetActive(true);
    claimText->SetChangeableText();
  }
  if (timerText) timerText->gameObject().SetActive(false);
  return true;
}

void FreeCurrencyButton::Update() {
  if (_button && _button->interactable) return;
  long long now = Now();
  // A clock set back must not stretch the wait past a day.
  if (Deadline() - now > static_cast<long long>(kCooldownSeconds)) SetDeadline(now + static_cast<long long>(kCooldownSeconds));
  if (FreeCurrencyAvailable()) return;
  long long shown = static_cast<long long>(std::ceil(SecondsLeft()));
  // The text is rebuilt only when the whole second changes, not on every frame.
  if (shown == shownSeconds_) return;
  shownSeconds_ = shown;
  if (timerText) timerText->text = DisplayTime(SecondsLeft());
}

void FreeCurrencyButton::OnButtonClick() {
  if (auto* hard = HardValueCounter::instance()) hard->Add(_currencyAmount);
  if (auto* spawner = ValueParticleSpawner::instance()) {
    spawner->Spawn(true, upgrade_object::State::None, static_cast<float>(_currencyAmount));
  }
  if (OnFreeCurrencyGet.HandlerCount() > 0) OnFreeCurrencyGet.Raise();
  Reset();
}

void FreeCurrencyButton::Reset() {
  if (_button) _button->interactable = false;
  if (claimText) {
    claimText->gameObject().SetActive(false);
    claimText->RemoveFromList();
  }
  if (timerText) timerText->gameObject().SetActive(true);
  SetDeadline(Now() + static_cast<long long>(kCooldownSeconds));
  // -1 matches no remaining time, so the Update below writes the timer text at once if the wait is
  // running.
  shownSeconds_ = -1;
  Update();
}

}  // namespace kestrune
