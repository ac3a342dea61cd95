/*
 * Runs the hero's animation as a state machine on track 0. Dialog, booster and upgrade events set
 * _state and start an animation; when an animation completes, OnAnimationComplete reads _state and
 * picks the next one. Looping animations are expected to report each finished pass, since that is
 * how idle talk gives way to a random switch. OnCreate has to run first, because it fills the
 * saved levels and shader property ids that Start and the outfit code use.
 */
#include "game/hero/Torbek.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/upgrades/UpgradeController.h"
#include "services/skeleton/SkeletonAnimation.h"

namespace kestrune {
namespace {

using hc_kestrune_core::EnumName;

// Joins prefix and location name, so "_shoeLvl" in the Gym becomes "_shoeLvlGym".
std::string Key(const char* prefix, TorbekLocation location) { return prefix + EnumName(location); }

}  // namespace

void Torbek::OnCreate() {
  _isTutorialDone.emplace("_isTutorialDone", false);
  _clothesLvl.emplace(Key("_clothesLvl", torbekLocation), 0);
  _glassesLvl.emplace(Key("_glassesLvl", torbekLocation), 0);
  _watchesLvl.emplace(Key("_watchesLvl", torbekLocation), 0);
  _weaponLvl.emplace(Key("_weaponLvl", torbekLocation), 0);
  // This key and the shoe key below are spelled differently from their fields. Saved levels are
  // found by the key, so renaming one would start that level at 0 again.
  _faceAndHatLvl.emplace(Key("_faceAndHat", torbekLocation), 0);
  _shoesLvl.emplace(Key("_shoeLvl", torbekLocation), 0);
  _stuffLvl.emplace(Key("_stuffLvl", torbekLocation), 0);
  _helmetLvl.emplace(Key("_helmetLvl", torbekLocation), 0);
  _hologramFade = skeleton::Material::PropertyToID("_HologramFade");
  _innerOutlineFade = skeleton::Material::PropertyToID("_InnerOutlineFade");
  _rainbowFade = skeleton::Material::PropertyToID("_RainbowFade");
  _fullDistortionFade = skeleton::Material::PropertyToID("_FullDistortionFade");
  _materialsEffected.clear();
  _timerMax = 5.0f;
  // The generator is seeded once here, so an equal seed gives an equal series of picks in Random.
  _random.seed(engine::services().seed() * 2654435761u + 17u);
}

// Every connection made here goes into _connections, which OnDisable clears as a whole; a disabled
// hero therefore reacts to none of these events.
void Torbek::OnEnable() {
  using upgrade_object::UpgradeController;
  _connections += UpgradeController::OnUpgradeComplete.Connect([this](UpgradeObjectType t) { CheckForUpgrade(t); });
  if (skeletonAnimation) {
    _connections += skeletonAnimation->state().Complete.Connect(
        [this](const skeleton::TrackEntry& entry) { OnAnimationComplete(entry); });
  }
  _connections += DialogManager::OnDialogStarted.Connect([this](bool active, Dialogs d) { StartDialog(active, d); });
  _connections += DialogManager::OnAnimationTriggerSet.Connect([this](const std::string& name) { PlayAnimation(name); });
  _connections += Booster::OnBoostActivated.Connect([this](BoostType type, bool running) { Boost(type, running); });
}

void Torbek::OnDisable() { _connections.Clear(); }

void Torbek::Start() {
  SetSkin();
  // Held until the first camera upgrade (or until the hero goes), not only while enabled.
  if (!isTutorialDone()) {
    _tutorialConnection = upgrade_object::UpgradeController::OnUpgradeComplete.Connect(
        [this](UpgradeObjectType t) { CompleteTutorial(t); });
  }
  // The outfit change drives these same three values, so they start at 0 and no glow shows before
  // the first change. _fullDistortionFade is left as the material has it.
  for (const Materials* group : {&skin, &upgradeObject_01, &upgradeObject_02}) {
    for (const auto& material : *group) {
      if (!material) continue;
      material->SetFloat(_rainbowFade, 0.0f);
      material->SetFloat(_hologramFade, 0.0f);
      material->SetFloat(_innerOutlineFade, 0.0f);
    }
  }
}

void Torbek::Update() {
  // Time counts only in Idle and is kept through other states: three seconds of idling, a dialog
  // and two more seconds reach the limit of five.
  if (_state != TorbekState::Idle) return;
  _timer += time().deltaTime;
  if (_timer >= _timerMax) {
    // Only a flag is set here. OnAnimationComplete acts on it, so the running animation is
    // finished and not cut off.
    _switch = true;
    _timer = 0.0f;
  }
}

void Torbek::SetTrack(const std::string& name, bool loop) {
  if (skeletonAnimation) skeletonAnimation->state().SetAnimation(0, name, loop);
}

void Torbek::ClearTracks() {
  if (skeletonAnimation) skeletonAnimation->state().ClearTracks();
}

const TorbekGymAnimations* Torbek::GymSet() const {
  // The empty check also protects the size() - 1 below, which would wrap around for an empty list.
  if (torbekLocation != TorbekLocation::Gym || torbekAnimations.empty()) return nullptr;
  int level = _clothesLvl ? _clothesLvl->Value() : 0;
  // Clothes level 0 takes set 0, levels 1 and 2 take set 1, and 3 or more take set 2. With only
  // two sets, level 5 gives index 2, which is lowered to 1.
  std::size_t index = level <= 0 ? 0 : level <= 2 ? 1 : 2;
  // Fewer sets than stages in the data: the strongest one there is.
  return &torbekAnimations[std::min(index, torbekAnimations.size() - 1)];
}

// Returns a reference into the given list, or to a static empty string that outlives the call.
// Callers take an empty name to mean that nothing new should play.
const std::string& Torbek::Random(const std::vector<std::string>& names, const char* field) {
  static const std::string none;
  if (names.empty()) {
    engine::log::Warning(std::string("Torbek: ") + field + " is empty; the animation plays on");
    return none;
  }
  // Both bounds of this distribution are inclusive, hence size() - 1.
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  return names[pick(_random)];
}

void Torbek::PlayIdleTalkAnimation() {
  _state = TorbekState::Idle;
  SetTrack(idleTalkAnimation, true);
}

// Leaves _state alone, as do the two phone methods below; the caller has to set the state that
// decides what follows.
void Torbek::PlayIdleStandAnimation() { SetTrack(idleStandAnimation, true); }

void Torbek::PlayPhoneUpAnimation() { SetTrack(phoneUpTutorialAnimation, false); }

void Torbek::PlayIdlePhoneTalkAnimation() { SetTrack(phoneTalkTutorialAnimation, true); }

void Torbek::PlaySwitchAnimation() {
  _state = TorbekState::Switch;
  const TorbekGymAnimations* gym = GymSet();
  const std::string& name = gym ? Random(gym->idleAnimations, "idleAnimations of the Gym set") : Random(idleAnimations, "idleAnimations");
  // With no name the looping talk plays on, and its next finished pass meets the Switch state,
  // which returns him to idle talk.
  if (!name.empty()) SetTrack(name, false);
}

void Torbek::PlaySwitchTutorialAnimation() {
  _state = TorbekState::Switch;
  const std::string& name = Random(idleTutorialAnimations, "idleTutorialAnimations");
  if (!name.empty()) SetTrack(name, false);
}

// Called when boostIn ends and again after each pass of the dance, because _state stays Boost
// until FinishBoostAnimation changes it.
void Torbek::PlayBoostAnimation() {
  for (const auto& particles : money) {
    if (particles) particles->Play();
  }
  const TorbekGymAnimations* gym = GymSet();
  SetTrack(gym ? gym->boostIdle : boostIdle, true);
}

void Torbek::FinishBoostAnimation() {
  // Switch is used for the way out as well: when boostOut ends, that case leads back to idle talk,
  // or to the phone while the tutorial is unfinished.
  _state = TorbekState::Switch;
  for (const auto& particles : money) {
    if (particles) particles->Stop();
  }
  ClearTracks();
  const TorbekGymAnimations* gym = GymSet();
  SetTrack(gym ? gym->boostOut : boostOut, false);
}

void Torbek::OnAnimationComplete(const skeleton::TrackEntry&) {
  switch (_state) {
    case TorbekState::Greeting: PlayIdleTalkAnimation(); return;
    case TorbekState::Idle:
      if (_switch) PlaySwitchAnimation();
      return;
    case TorbekState::Switch:
      if (isTutorialDone()) {
        PlayIdleTalkAnimation();
      } else {
        PlayIdlePhoneTalkAnimation();
      }
      return;
    case TorbekState::Boost: PlayBoostAnimation(); return;
    // One-shots started by PlayAnimation during a dialog end here and fall back to the looping
    // stance.
    case TorbekState::Dialog: PlayIdleStandAnimation(); return;
    case TorbekState::Tutorial:
      if (_switch) {
        PlaySwitchTutorialAnimation();
      } else {
        PlayIdlePhoneTalkAnimation();
      }
      return;
  }
  // Each case above returns, so this is reached only when _state holds a value outside the enum.
  flow_detail::ReportArgumentOutOfRange("_state", static_cast<long long>(_state));
}

void Torbek::StartDialog(bool active, Dialogs) {
  if (active) {
    if (emojisBubble) emojisBubble->SetActive(false);
    _state = TorbekState::Dialog;
    PlayIdleStandAnimation();
    return;
  }
  if (isTutorialDone()) {
    _state = TorbekState::Idle;
    PlayIdleTalkAnimation();
  } else {
    // Phone-up does not loop. Its completion in the Tutorial state moves on to the looping phone
    // talk, or to a random tutorial animation if _switch is set.
    _state = TorbekState::Tutorial;
    PlayPhoneUpAnimation();
  }
  if (emojisBubble) emojisBubble->SetActive(true);
}

void Torbek::PlayAnimation(const std::string& name) {
  // A message without an animation names none; the stance goes on.
  if (!name.empty()) SetTrack(name, false);
}

void Torbek::CompleteTutorial(UpgradeObjectType type) {
  if (type != UpgradeObjectType::Camera) return;
  _isTutorialDone->SetValue(true);
  _state = TorbekState::Idle;
  PlayIdleTalkAnimation();
  // Once disconnected, later camera upgrades no longer pull him out of whatever state he is in.
  _tutorialConnection.Disconnect();
}

void Torbek::Boost(BoostType type, bool running) {
  if (type != BoostType::PassiveAndTapIncome30x) return;
  if (running) {
    // One wait at a time, so a single end always catches the dance before it starts.
    if (_boostStart) StopRoutine(_boostStart);
    _boostStart = StartRoutine(BoostStartRoutine());
    return;
  }
  // A boost that ends within its first second never starts its dance.
  if (_boostStart) StopRoutine(_boostStart);
  _boostStart = {};
  FinishBoostAnimation();
}

engine::Routine Torbek::BoostStartRoutine() {
  co_await engine::Seconds{1.0};
  // The state changes only after the wait, so during that second completed animations still follow
  // the earlier state.
  _state = TorbekState::Boost;
  ClearTracks();
  const TorbekGymAnimations* gym = GymSet();
  // Plays once; its completion in the Boost state starts the looping dance and the money
  // particles.
  SetTrack(gym ? gym->boostIn : boostIn, false);
}

}  // namespace kestrune
