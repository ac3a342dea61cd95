/*
 * Moves an offer between idle, running, leaving and hidden. Purchases, watched ads, rewards and
 * saved runs all meet in the three-argument ActiveBoost, which lengthens the current run or sends
 * the start events; Update then counts down until DeactivateBoost. An expired run and an expired
 * offer window both leave through SetInactive, which hides the object and so brings on OnDisable.
 * A run cut short by hiding survives in the saved record, which OnDisable writes and the next
 * OnEnable or Start reads. The type field and boostInfo.Type must agree, or SendEvent refuses
 * purchases and rewards.
 */
#include "game/boosters/Booster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/ads/AdsManager.h"
#include "game/boosters/BoosterPopup.h"
#include "game/core/EnumNames.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace kestrune {
namespace {

// The shown boosters, for starts asked for by type. Entries leave in the disable step, so none dangles.
std::vector<Booster*>& Shown() {
  // The list is never deleted, so a booster disabled during program exit still finds it; a static
  // reset only empties it.
  static auto* shown = [] {
    auto* list = new std::vector<Booster*>();
    engine::RegisterStaticReset([list] { list->clear(); });
    return list;
  }();
  return *shown;
}

long long WallMilliseconds() {
  using namespace std::chrono;
  // Wall time, not game time, because the value is compared with one saved in an earlier run.
  return duration_cast<milliseconds>(engine::services().clock().Now().time_since_epoch()).count();
}

bool Lengthens(BoostType booster, HardValueImprovementsType type) {
  // Longer boosters lengthen every booster; the disco power only the combined one.
  if (type == HardValueImprovementsType::IncreaseBoostModeTime) return true;
  return type == HardValueImprovementsType::IncreasePercentForBoostMode &&
         booster == BoostType::PassiveAndTapIncome30x;
}

constexpr float kSaveEverySeconds = 1.0f;

}  // namespace

std::string Booster::TypeName(BoostType type) { return hc_kestrune_core::EnumName(type); }

Booster* Booster::Find(BoostType type) {
  for (Booster* booster : Shown()) {
    // A leaving offer stays in the list until it is disabled, so it has to be skipped here.
    if (booster->type == type && !booster->_leaving) return booster;
  }
  return nullptr;
}

bool Booster::StartByType(BoostType type, float time) {
  Booster* booster = Find(type);
  if (!booster) return false;
  booster->RewardActivateBooster(type, time);
  return true;
}

// Writes to the same key that a shown booster reads. Percents add up: 10 and then 20 leave 30
// saved.
void Booster::ApplyImprovement(BoostType booster, HardValueImprovementsType type, int percent) {
  if (!Lengthens(booster, type)) return;
  hc_kestrune_core::SavableValue<float> saved("percent" + TypeName(booster), 0.0f);
  saved.SetValue(saved.Value() + static_cast<float>(percent));
}

// The combined booster drops fractions of a second. The others round to the nearest minute: 90 s
// gives 2, and 20 s rounds to 0 and is raised to 1.
int Booster::DurationInDescriptionUnit(BoostType type, float seconds) {
  if (type == BoostType::PassiveAndTapIncome30x) return static_cast<int>(seconds);
  return std::max(1, static_cast<int>(std::lround(seconds / 60.0f)));
}

// Negative time shows as zero and fractions are cut: 3725 s gives "62:05" and 59.9 s gives
// "00:59".
std::string Booster::TimerText(float seconds) {
  float left = std::max(0.0f, seconds);
  auto minutes = static_cast<long long>(left / 60.0f);
  auto secs = static_cast<int>(std::fmod(left, 60.0f));
  return fmt::format("{:02}:{:02}", minutes, secs);
}

void Booster::OnCreate() {
  if (auto* popup = gameObject().scene().FindObjectOfType<BoosterPopup>(true)) _boosterPopup = popup;
  boostButton = gameObject().GetComponent<engine::ui::Button>();
  _timer = boostInfo.ActiveTimeInSec;
  _rvTimerSave.emplace("_rwTimer" + TypeName(type), boostInfo.CooldownRV);
  _percentIncrease.emplace("percent" + TypeName(type), 0.0f);
  _timeLeftSave.emplace("boosterTimeLeft" + TypeName(type), nullptr);
  _adsListener = gameObject().GetComponentInChildren<ads::AdsListener>(true);
  _animation = gameObject().GetComponent<engine::Animation>();
  // Goes into lifetimeConnections_ because OnDisable clears connections_, and only OnCreate makes
  // this link; later shows would lose it.
  if (_adsListener) lifetimeConnections_ += _adsListener->receiveRewardEvent.Connect([this] { RewardWatched(); });
}

void Booster::OnEnable() {
  // A percent bought while this offer was hidden was written beside it; read it afresh.
  _percentIncrease.emplace("percent" + TypeName(type), 0.0f);
  connections_ += BoosterPopup::OnBoostBought.Connect([this](BoostType t) { ActiveBoost(t); });
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect(
      [this](HardValueImprovementsType t, int percent) { IncreasePercent(t, percent); });
  Shown().push_back(this);
  // Every show is a fresh offer with its whole window.
  _timerLive = _timerLiveMax;
  _leaving = false;
  // Undoes the lock that SetInactive put on the button when the offer last left.
  if (boostButton) boostButton->interactable = !_isActive;
  if (armOnShow && !_isActive) _isRVReady = true;
  if (rvBadge) rvBadge->SetActive(_isRVReady);
  // On the first show Start does this instead, after it has set up the timers.
  if (_started) ResumeSavedTime();
}

void Booster::Start() {
  _started = true;
  if (boostButton) lifetimeConnections_ += boostButton->onClick.Connect([this] { ButtonPressed(); });
  UpdateTimerText();
  _rvTimer = _rvTimerSave->Value();
  _timerLive = _timerLiveMax;
  ResumeSavedTime();
}

void Booster::OnDisable() {
  connections_.Clear();
  std::erase(Shown(), this);
  // Ends a leave that is still waiting, so it can't hide an offer that has been shown again
  // meanwhile.
  StopAllRoutines();
  if (!_isActive) return;
  // Keep the paid time for the next scene or run, then let the listeners stop the boost here.
  SaveTimeLeft();
  _isActive = false;
  SendEvent(boostInfo.Type, boostInfo.multiply, false);
}

// Pause, focus loss and quitting each save at once, since the last periodic save can be about a
// second old.
void Booster::OnApplicationPause(bool paused) {
  if (paused && _isActive) SaveTimeLeft();
}

void Booster::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && _isActive) SaveTimeLeft();
}

void Booster::OnApplicationQuit() {
  if (_isActive) SaveTimeLeft();
}

void Booster::Update() {
  float dt = time().deltaTime;
  if (_isActive) {
    _timer -= dt;
    UpdateTimerText();
    if (_timer <= 0.0f) {
      DeactivateBoost();
      return;
    }
    _saveCountdown -= dt;
    // SaveTimeLeft refills the countdown itself, so a save made for another reason also postpones
    // this one.
    if (_saveCountdown <= 0.0f) SaveTimeLeft();
    return;
  }
  // The offer window stands still during the tutorial, while the popup is open and once the offer
  // is leaving.
  if (_leaving || _forTutorial || (_boosterPopup && _boosterPopup->IsActive())) return;
  _timerLive -= dt;
  if (_timerLive <= 0.0f) {
    // Refilled before the routine starts, so the next frame can't begin a second leave.
    _timerLive = _timerLiveMax;
    StartRoutine(SetInactive());
  }
}

// A base of 60 s with a saved 50 percent gives 60 + 60 * 0.5 = 90 s.
float Booster::Timer() const {
  float percent = percentIncrease();
  return boostInfo.ActiveTimeInSec + boostInfo.ActiveTimeInSec * (percent / 100.0f);
}

void Booster::UpdateTimerText() {
  if (timerText) timerText->text = TimerText(_timer);
}

// An unarmed offer opens the popup. An armed one shows its ad, and the boost starts only when the
// reward event arrives. Armed with no ad ready, the press just disarms the offer, so the next
// press opens the popup.
void Booster::ButtonPressed() {
  if (_leaving || _isActive) return;
  if (!_isRVReady) {
    ShowPopup();
    return;
  }
  auto* manager = ads::AdsManager::Instance();
  if (manager && manager->IsRewardedReady() && _adsListener) {
    _adsListener->ShowReward("booster");
    return;
  }
  ResetRVTimer();
}

void Booster::ShowPopup() {
  int duration = DurationInDescriptionUnit(type, Timer());
  if (OnBoostButtonTapped.HandlerCount() > 0) OnBoostButtonTapped.Raise(type, boostInfo.Price, duration);
}

void Booster::RewardWatched() {
  // ActiveBoost disarms the ad only on a fresh start; this call also covers a run that is merely
  // lengthened.
  ResetRVTimer();
  ActiveBoost(type);
  OnRVWatched.Raise(boostInfo.Type);
  engine::log::Info("ShowRV");
}

void Booster::ActivateReward() {
  _isRVReady = true;
  if (rvBadge) rvBadge->SetActive(true);
}

void Booster::DeactivateReward() {
  _isRVReady = false;
  if (rvBadge) rvBadge->SetActive(false);
}

void Booster::ResetRVTimer() {
  DeactivateReward();
  _rvTimer = boostInfo.CooldownRV;
  _rvTimerSave->SetValue(_rvTimer);
}

void Booster::ActiveBoost(BoostType t) {
  if (t == type) ActiveBoost(t, Timer(), boostInfo.multiply);
}

void Booster::RewardActivateBooster(BoostType t, float time) {
  if (t == type) ActiveBoost(t, time, boostInfo.multiply);
}

void Booster::ActiveBoost(BoostType t, float time, int multiply) {
  if (!isActiveAndEnabled() || _leaving) return;
  if (_isActive) {
    // Time is added without a second start event: 12 s left plus 30 s gives 42 s, and the
    // multiplier stays as announced.
    _timer += time;
    UpdateTimerText();
    SaveTimeLeft();
    return;
  }
  // Listeners run before _isActive and _timer are set, so during the start event IsActive() is
  // still false. A mismatched type returns false and leaves the state untouched.
  if (!SendEvent(t, multiply, true)) return;
  _timer = time;
  _isActive = true;
  UpdateTimerText();
  ShowRunning(true);
  ResetRVTimer();
  SaveTimeLeft();
}

bool Booster::SendEvent(BoostType t, int multiply, bool running) {
  if (t != boostInfo.Type) return false;
  OnBoostActivated.Raise(type, running);
  switch (boostInfo.Type) {
    case BoostType::EnergyBooster: OnEnergyBoostActivated.Raise(running); break;
    case BoostType::TapIncomeBooster3x: OnTapIncomeBoostActivated.Raise(multiply, running); break;
    case BoostType::PassiveIncomeBooster3x: OnPassiveIncomeBoostActivated.Raise(multiply, running); break;
    // The combined booster has no event of its own; it drives both income events with the same
    // multiplier.
    case BoostType::PassiveAndTapIncome30x:
      OnPassiveIncomeBoostActivated.Raise(multiply, running);
      OnTapIncomeBoostActivated.Raise(multiply, running);
      break;
  }
  return true;
}

void Booster::DeactivateBoost() {
  // Cleared before the offer is hidden, so OnDisable returns early and neither saves the finished
  // run nor sends the end events again.
  _isActive = false;
  _timer = 0.0f;
  _timeLeftSave->SetValue(nullptr);
  ShowRunning(false);
  SendEvent(boostInfo.Type, boostInfo.multiply, false);
  StartRoutine(SetInactive());
}

void Booster::ShowRunning(bool running) {
  if (boostButton) boostButton->interactable = !running;
  if (timer) timer->SetActive(running);
}

engine::Routine Booster::SetInactive() {
  // From here on the offer takes no presses and no starts: it is on its way out.
  _leaving = true;
  if (boostButton) boostButton->interactable = false;
  if (_animation) _animation->Play(_deactiveAnim);
  // Gives the leaving animation half a second before the object is switched off.
  co_await engine::Seconds{kLeaveSeconds};
  gameObject().SetActive(false);
}

// Affects later calls of Timer(); a run already counting down keeps its time.
void Booster::IncreasePercent(HardValueImprovementsType t, int percent) {
  if (!Lengthens(type, t)) return;
  _percentIncrease->SetValue(_percentIncrease->Value() + static_cast<float>(percent));
}

void Booster::SaveTimeLeft() {
  _saveCountdown = kSaveEverySeconds;
  auto record = std::make_shared<TimeLeftSave>();
  (*record)["leftMs"] = static_cast<long long>(std::max(0.0f, _timer) * 1000.0f);
  (*record)["savedAtMs"] = WallMilliseconds();
  _timeLeftSave->SetValue(record);
}

// With 90000 ms left and 30000 ms away, 60000 remain. Zero or less means the run is over, and a
// record without its save time loses nothing for the absence.
long long Booster::RemainingMs(const std::shared_ptr<TimeLeftSave>& record) {
  if (!record) return 0;
  auto left = record->find("leftMs");
  auto savedAt = record->find("savedAtMs");
  if (left == record->end()) return 0;
  // A clock set back gives no extra time.
  long long away = savedAt == record->end() ? 0 : std::max(0LL, WallMilliseconds() - savedAt->second);
  return left->second - away;
}

// Needs no booster object and leaves the record in place, unlike ResumeSavedTime, which consumes
// it.
bool Booster::HasSavedTime(BoostType type) {
  hc_kestrune_core::SavableValue<std::shared_ptr<TimeLeftSave>> saved("boosterTimeLeft" + TypeName(type), nullptr);
  return RemainingMs(saved.Value()) > 0;
}

void Booster::ResumeSavedTime() {
  if (_isActive || !_timeLeftSave->Value()) return;
  long long remaining = RemainingMs(_timeLeftSave->Value());
  // Clears an expired record too; a successful start writes a new one.
  _timeLeftSave->SetValue(nullptr);
  if (remaining <= 0) return;
  // Passes the remaining seconds directly, since the percent was already included when the run
  // began.
  ActiveBoost(boostInfo.Type, static_cast<float>(remaining) / 1000.0f, boostInfo.multiply);
}

}  // namespace kestrune
