#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/boosters/BoostType.h"
#include "game/boosters/BoosterSettingsSO.h"
#include "game/core/SavableValue.h"
#include "game/upgrades/HardValueImprovementsType.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace kestrune::ads {
class AdsListener;
}

namespace kestrune {

class BoosterPopup;

// One booster offer floating in the game screen. Idle, it waits for a press and leaves after its offer
// window; running, it counts its time down (game time) and reports its multiplier to the incomes.
//
// Every start raises OnBoostActivated(type, true) and then the type's own event; every end raises the
// same pair with false, and one always follows the other: a running booster that is hidden or
// destroyed (a scene change, quitting) sends its end events too. Its time left is saved with the wall
// clock, so the next start of the scene or of the game resumes it with the time away taken off.
class Booster : public engine::Component {
 public:
  static constexpr float kTimerLiveMax = 40.0f;
  static constexpr float kLeaveSeconds = 0.5f;

  // After a booster was started by its own rewarded ad; the settings' type.
  static inline engine::StaticEvent<BoostType> OnRVWatched;
  // Every start (true) and end (false).
  static inline engine::StaticEvent<BoostType, bool> OnBoostActivated;
  // A press that opens the booster popup: type, price, duration in the unit its description names.
  static inline engine::StaticEvent<BoostType, int, int> OnBoostButtonTapped;
  static inline engine::StaticEvent<int, bool> OnPassiveIncomeBoostActivated;
  static inline engine::StaticEvent<int, bool> OnTapIncomeBoostActivated;
  static inline engine::StaticEvent<bool> OnEnergyBoostActivated;

  // The shown booster of this type that can take a start now (not leaving), or null.
  static Booster* Find(BoostType type);
  // Starts (or lengthens) the shown booster of this type for `time` seconds, as a reward does;
  // false when no such offer is on screen.
  static bool StartByType(BoostType type, float time);
  // Whether a run of this type was saved with time still left after the time away.
  static bool HasSavedTime(BoostType type);
  // An improvement bought while this type's offer is hidden: kept in its saved percent all the same.
  static void ApplyImprovement(BoostType booster, HardValueImprovementsType type, int percent);

  // Designer fields.
  BoosterSettingsSO boostInfo;
  engine::Handle<engine::GameObject> timer;  // countdown display, shown while running
  engine::Handle<engine::ui::Text> timerText;
  BoostType type = BoostType::EnergyBooster;
  engine::Handle<engine::GameObject> rvBadge;  // optional: shown while a press goes to an ad
  bool armOnShow = false;  // every show arms the offer's own rewarded ad

  bool IsActive() const { return _isActive; }
  static constexpr const char* _activateAnim = "Appear";
  static constexpr const char* _deactiveAnim = "Dissappear";

  void ButtonPressed();
  void ShowPopup();
  // The pay-out of the booster's own rewarded ad.
  void RewardWatched();
  void ActivateReward();
  void DeactivateReward();
  void SetTutorial() { _forTutorial = true; }
  void ResetRVTimer();
  // The effective running time in seconds.
  float Timer() const;
  void ActiveBoost(BoostType type);
  void RewardActivateBooster(BoostType type, float time);
  void ActiveBoost(BoostType type, float time, int multiply);
  void IncreasePercent(HardValueImprovementsType type, int percent);

  // The duration as the popup's description reads it: whole seconds for the combined booster, whole
  // minutes (at least one) for the others.
  static int DurationInDescriptionUnit(BoostType type, float seconds);
  // "{minutes:00}:{seconds:00}", minutes not wrapped at an hour.
  static std::string TimerText(float seconds);

  bool isRVReady() const { return _isRVReady; }
  bool forTutorial() const { return _forTutorial; }
  bool isLeaving() const { return _leaving; }
  float timeLeft() const { return _timer; }
  float timerLive() const { return _timerLive; }
  float percentIncrease() const { return _percentIncrease ? _percentIncrease->Value() : 0.0f; }
  float rvTimer() const { return _rvTimer; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  using TimeLeftSave = std::map<std::string, long long>;

  bool SendEvent(BoostType type, int multiply, bool running);
  void DeactivateBoost();
  void UpdateTimerText();
  engine::Routine SetInactive();
  void ShowRunning(bool running);
  void SaveTimeLeft();
  void ResumeSavedTime();
  static long long RemainingMs(const std::shared_ptr<TimeLeftSave>& record);
  static std::string TypeName(BoostType type);

  engine::Handle<engine::ui::Button> boostButton;
  bool _isActive = false;
  bool _isRVReady = false;
  float _timer = 0.0f;
  float _rvTimer = 0.0f;
  std::optional<hc_kestrune_core::SavableValue<float>> _rvTimerSave;
  std::optional<hc_kestrune_core::SavableValue<float>> _percentIncrease;
  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<TimeLeftSave>>> _timeLeftSave;
  engine::Handle<ads::AdsListener> _adsListener;
  engine::Handle<engine::Animation> _animation;
  float _timerLive = kTimerLiveMax;
  float _timerLiveMax = kTimerLiveMax;
  bool _forTutorial = false;
  bool _leaving = false;
  bool _started = false;
  float _saveCountdown = 0.0f;
  engine::Handle<BoosterPopup> _boosterPopup;
  engine::Connections connections_;
  engine::Connections lifetimeConnections_;
};

}  // namespace kestrune
