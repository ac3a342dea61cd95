/*
 * Pays income at a steady beat, works out what was earned while the player was away, and shows the
 * current rate on a label. The rate is a saved base plus a saved percentage, passed through the
 * booster, and is recomputed on demand so changes take effect at once. Leaving or disabling writes
 * a date stamp that the next start or focus reads back. Dialogs pause the payouts, and taps run a
 * routine that briefly raises the displayed number without touching the real rate.
 */
#include "game/economy/PassiveIncome.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/format/DateStamp.h"
#include "game/core/format/FloatToText.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/core/InstanceSlot.h"
#include "game/economy/TapIncome.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/locations/LocationNumber.h"
#include "game/text/Localization.h"

namespace kestrune {

PassiveIncome* PassiveIncome::instance() { return hc_kestrune_core::InstanceSlot<PassiveIncome>::Get(); }

void PassiveIncome::OnCreate() {
  hc_kestrune_core::InstanceSlot<PassiveIncome>::Set(this);
  IncomeValuesSO defaults;
  // Without a designer asset the struct's own defaults supply the starting income.
  const IncomeValuesSO& start = values ? *values : defaults;
  _percentSave.emplace("passiveIncomePercent", 0.0, hc_kestrune_core::FiniteNonNegative<double>);
  _incomeInSecSave.emplace("_incomeInSec", start.passiveIncome, hc_kestrune_core::FiniteNonNegative<double>);
  _canBeShowed.emplace("afkIncomeCanBeShowed", false);
  _text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  _incomeInSec = _incomeInSecSave->Value();
  _perecent = _percentSave->Value();
}

void PassiveIncome::OnEnable() {
  connections_ += Booster::OnPassiveIncomeBoostActivated.Connect([this](int m, bool running) { Boost(m, running); });
  connections_ += TapIncome::OnTapDetected.Connect([this](bool isTapped) { UpdateIncomeWithTap(isTapped); });
  // The counter is built from a localized "/sec" and a coin format: either change rebuilds it.
  connections_ += Localization::OnChangeLanguage.Connect([this] { UpdateText(_income); });
  connections_ += FloatToText::OnNotationChanged.Connect([this] { UpdateText(_income); });
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect(
      [this](HardValueImprovementsType type, int percent) { IncreaseIncomeForHardValue(type, percent); });
  connections_ += DialogManager::OnDialogStarted.Connect([this](bool active, Dialogs dialog) {
    DialogManagerOnOnDialogStarted(active, dialog);
    StopCounting(active, dialog);
  });
  connections_ += Tutorial::OnTutorialEnds.Connect([this](Dialogs dialog) { StartCount(dialog); });
}

void PassiveIncome::OnDisable() {
  connections_.Clear();
  // Stamping here as well as on focus loss lets the next Start measure the time since this
  // component was disabled.
  WriteDateStamp();
}

void PassiveIncome::Start() {
  // Caps in seconds for locations 1 to 4: 20 minutes, then 1, 2 and 3 hours. They must be in place
  // before GetAFKGold, because std::clamp needs a table with at least one entry.
  _afkTimers = {1200.0f, 3600.0f, 7200.0f, 10800.0f};
  Refresh();
  GetAFKGold();
}

void PassiveIncome::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    GetAFKGold();
  } else {
    WriteDateStamp();
  }
}

// The percentage applies to the base before the booster sees it: a base of 10 with 50 percent
// passes 15 on.
double PassiveIncome::IncomeInSec() const { return _boost.Apply(_incomeInSec + _incomeInSec * _perecent / 100.0); }

void PassiveIncome::Update() {
  // A blocked frame adds no time, so a pause delays the next payout instead of saving one up.
  if (_isBlocked) return;
  _timer += time().deltaTime;
  if (_timer > kTimerMax) {
    if (auto* counter = Counter::instance()) counter->Add(IncomeInSec());
    _timer = 0.0f;
  }
}

void PassiveIncome::GetAFKGold() {
  auto seconds = SecondsSinceDateStamp();
  // With no usable stamp there is no span to pay for.
  if (!seconds) return;
  long long away = *seconds;
  engine::log::Info("Seconds: " + std::to_string(away));
  // Away income stays locked until the tutorial task dialog has started once.
  if (!_canBeShowed->Value()) return;
  // A scene without its location number, or a number past the last cap, takes the nearest cap
  // instead of reading outside the table.
  LocationNumber* location = LocationNumber::instance();
  int number = location ? location->CurrentLocationNumber() : 1;
  // Location numbers start at 1 and the table at 0: number 2 reads index 1, 0 reads index 0, and 9
  // reads index 3.
  int index = std::clamp(number, 1, static_cast<int>(_afkTimers.size())) - 1;
  double cap = _afkTimers[static_cast<std::size_t>(index)];
  if (away <= kNoPayoutUpTo) return;
  double amount = 0.0;
  // Time past the cap earns nothing: 5000 seconds away with a cap of 3600 and an income of 2 gives
  // 7200. OnAfkGoldSet is raised only when the whole absence counts, including one exactly as long
  // as the cap.
  if (cap < static_cast<double>(away)) {
    amount = cap * IncomeInSec();
  } else {
    OnAfkGoldSet.Raise();
    amount = static_cast<double>(away) * IncomeInSec();
  }
  // The amount goes to the popup only; this method does not add it to the counter.
  if (afkIncomePopup) afkIncomePopup->SetPopup(amount);
}

void PassiveIncome::UpdateText(double perSecond) {
  if (!_text) return;
  std::string suffix;
  if (const Localization* localization = Localization::Instance()) {
    _text->font = localization->CurrentFont();
    suffix = localization->GetStringByID(LocalizationTextID::incomeCounter_sec);
  }
  _text->text = IncomePerSecondText(perSecond) + suffix;
}

void PassiveIncome::Refresh() {
  double income = IncomeInSec();
  // While the highlight routine runs it owns _income, and overwriting it would disturb the value
  // that the fade starts from.
  if (!IsRoutineRunning(highlight_)) _income = income;
  UpdateText(income);
}

void PassiveIncome::UpdateIncomeWithTap(bool isTapped) {
  // The old routine has to stop first, or two of them would write the label and _income in turn.
  StopRoutine(highlight_);
  TapIncome* tap = TapIncome::Instance();
  double perTap = tap ? tap->IncomePerTap() : 0.0;
  highlight_ = StartRoutine(Highlight(isTapped, perTap));
}

engine::Routine PassiveIncome::Highlight(bool isTapped, double tapIncome) {
  if (isTapped) {
    float t = 0.0f;
    const double from = IncomeInSec();
    while (t < 1.0f) {
      t += time().deltaTime;
      float a = std::clamp(t, 0.0f, 1.0f);
      // The rate is read again on each frame, so an upgrade during the rise moves the target. With
      // a rate of 10 and a tap worth 5, halfway shows 12.5.
      _income = from + a * (IncomeInSec() + tapIncome - from);
      if (_text) _text->color = engine::Color::Lerp(standartColor, highlightedColor, a);
      UpdateText(_income);
      co_await engine::NextFrame{};
    }
  } else {
    float k = 1.0f;
    // Starts from the number on display rather than the full peak, so releasing early does not
    // make it jump.
    const double from = _income;
    while (k > 0.0f) {
      k -= time().deltaTime;
      float b = std::clamp(k, 0.0f, 1.0f);
      if (_text) _text->color = engine::Color::Lerp(standartColor, highlightedColor, b);
      double income = IncomeInSec();
      // As b falls to 0 the number settles on the real rate: from 15 down to 10, a b of 0.25 shows
      // 11.25.
      _income = income + (from - income) * b;
      UpdateText(_income);
      co_await engine::NextFrame{};
    }
  }
}

void PassiveIncome::Boost(int multiply, bool running) {
  _boost.Boost(multiply, running);
  Refresh();
}

void PassiveIncome::IncreaseIncomeForHardValue(HardValueImprovementsType type, int percent) {
  if (type != HardValueImprovementsType::IncreasePassiveIncome) return;
  // Percentages add up: 10 and then 20 make 30, not 32.
  _perecent += percent;
  _percentSave->SetValue(_perecent);
  Refresh();
}

void PassiveIncome::IncreaseIncome(double value) {
  // This raises the base, so the percentage applies to the addition too: 4 more at 50 percent adds
  // 6 before the booster.
  _incomeInSec += value;
  _incomeInSecSave->SetValue(_incomeInSec);
  Refresh();
}

void PassiveIncome::DialogManagerOnOnDialogStarted(bool active, Dialogs dialog) {
  // The unlock is saved, and nothing here takes it back.
  if (active && dialog == Dialogs::tutorTaskDialog) _canBeShowed->SetValue(true);
}

void PassiveIncome::StopCounting(bool active, Dialogs dialog) {
  if (active) {
    // A dialog of any kind pauses the payouts; most resume through StartCount when a tutorial step
    // ends, not when the dialog closes.
    _isBlocked = true;
    return;
  }
  // The location dialogs open no tutorial step, so no step end would ever resume the payouts.
  if (dialog == Dialogs::ForestLocation_Dialog || dialog == Dialogs::GymLocation_Dialog ||
      dialog == Dialogs::MinecraftLocation_Dialog) {
    _isBlocked = false;
  }
}

void PassiveIncome::StartCount(Dialogs) { _isBlocked = false; }

}  // namespace kestrune
