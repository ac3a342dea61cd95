#pragma once
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/boosters/BoostType.h"
#include "game/core/SavableValue.h"
#include "game/dialogs/Dialogs.h"
#include "game/hero/TorbekGymAnimations.h"
#include "game/hero/TorbekLocation.h"
#include "game/hero/TorbekState.h"
#include "game/upgrades/UpgradeObjectType.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace skeleton {
class Material;
class SkeletonAnimation;
class TrackEntry;
}  // namespace skeleton

namespace kestrune {

// The hero in the middle of every location. He wears the combined skin of his outfit levels in this
// location (saved per location, only ever rising) and picks his animation on track 0 by state: the
// greeting, idle talk with a random switch once he has idled five seconds, the tutorial's phone
// animations, the dialog stance with the dialog's one-shots, and the combined booster's dance.
// An outfit upgrade is shown later, when the upgrade queue calls ChangeSkin: the affected materials
// glow as a hologram, dissolve, and bring the new outfit back.
class Torbek : public engine::Component {
 public:
  // An outfit level has risen; the upgrade queue shows it later.
  static inline engine::StaticEvent<> OnTorbekUpgraded;

  using Materials = std::vector<std::shared_ptr<skeleton::Material>>;

  // Designer fields.
  engine::Handle<skeleton::SkeletonAnimation> skeletonAnimation;
  engine::Handle<engine::GameObject> emojisBubble;
  std::vector<std::string> idleTutorialAnimations;
  std::string phoneUpTutorialAnimation;
  std::string phoneTalkTutorialAnimation;
  std::string greetingAnimation;  // no code path plays it: the skeleton's set-up animation greets
  std::string idleTalkAnimation;
  std::string idleStandAnimation;
  std::string boostIn;
  std::string boostIdle;
  std::string boostOut;
  std::vector<std::string> idleAnimations;
  std::vector<TorbekGymAnimations> torbekAnimations;
  std::vector<std::string> clothes, watches, glasses, faces, hats, weapon, shoes, stuff, helmets;
  TorbekLocation torbekLocation = TorbekLocation::House;
  std::vector<engine::Handle<engine::ParticleSystem>> money;
  Materials skin;
  Materials upgradeObject_01;
  Materials upgradeObject_02;

  // Shows the outfit change: about a second of shader effect on the materials the upgrades since the
  // last change touched, with the new skin put on halfway.
  void ChangeSkin();

  void PlayIdleTalkAnimation();
  void PlayIdleStandAnimation();
  void PlayPhoneUpAnimation();
  void PlayIdlePhoneTalkAnimation();
  void PlaySwitchAnimation();
  void PlaySwitchTutorialAnimation();
  void PlayBoostAnimation();
  void FinishBoostAnimation();

  TorbekState state() const { return _state; }
  bool isTutorialDone() const { return _isTutorialDone && _isTutorialDone->Value(); }
  bool switchSet() const { return _switch; }
  float idleTimer() const { return _timer; }
  const Materials& materialsEffected() const { return _materialsEffected; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  using Level = std::optional<hc_kestrune_core::SavableValue<int>>;

  void SetSkin();
  void CheckForUpgrade(UpgradeObjectType type);
  void CompleteTutorial(UpgradeObjectType type);
  void OnAnimationComplete(const skeleton::TrackEntry& entry);
  void StartDialog(bool active, Dialogs dialog);
  void PlayAnimation(const std::string& name);
  void Boost(BoostType type, bool running);
  engine::Routine ChangeSkinRoutine();
  engine::Routine ShowNewSkinRoutine();
  engine::Routine BoostStartRoutine();

  void SetTrack(const std::string& name, bool loop);
  void ClearTracks();
  // The Gym's set for the clothes level, or nullptr outside the Gym.
  const TorbekGymAnimations* GymSet() const;
  const std::string& Random(const std::vector<std::string>& names, const char* field);
  void Effect(float x);
  void SetOnEffected(int property, float value);

  std::optional<hc_kestrune_core::SavableValue<bool>> _isTutorialDone;
  Level _clothesLvl, _glassesLvl, _watchesLvl, _weaponLvl, _faceAndHatLvl, _shoesLvl, _stuffLvl, _helmetLvl;
  int _hologramFade = 0;
  int _innerOutlineFade = 0;
  int _rainbowFade = 0;
  int _fullDistortionFade = 0;
  Materials _materialsEffected;
  TorbekState _state = TorbekState::Greeting;
  float _timer = 0.0f;
  float _timerMax = 5.0f;
  bool _switch = false;
  std::mt19937 _random;
  engine::RoutineId _boostStart;
  engine::RoutineId _skinChange;  // whichever half of the outfit change is showing
  engine::Connections _connections;
  engine::ScopedConnection _tutorialConnection;
};

}  // namespace kestrune
