#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/upgrades/UpgradeObjectType.h"

namespace engine {
class GameObject;
}
namespace skeleton {
class Material;
}

namespace kestrune::upgrade_object {

// The picture of one object kind in the location, with one child picture per visual stage. The
// picture changes only when the upgrade queue plays its kind, and then jumps to the kind's current
// stage (saved), however many stages it completed meanwhile.
class UpgradingObject : public engine::Component {
 public:
  // A stage of this kind completed; the upgrade queue takes it in.
  static inline engine::StaticEvent<UpgradeObjectType> OnLevelUpgraded;

  // Designer fields.
  UpgradeObjectType type = UpgradeObjectType::None;
  std::shared_ptr<const skeleton::Material> simple;
  std::shared_ptr<const skeleton::Material> hologram;

  const std::shared_ptr<const skeleton::Material>& SimpleMat() const { return simple; }
  const std::shared_ptr<const skeleton::Material>& HologramMat() const { return hologram; }

  void CheckForUpgrade(UpgradeObjectType completed);
  void Upgrade(UpgradeObjectType started);
  // The outgoing picture has faded: the stage of the kind's saved level shows instead.
  void SwitchImages();

  int currentLvl() const { return _currentLvl; }
  std::size_t pictureCount() const { return _lvlImages.size(); }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void UpgradeLevel();

  std::vector<engine::Handle<engine::GameObject>> _lvlImages;
  int _currentLvl = 0;
  std::optional<hc_kestrune_core::SavableValue<int>> _levelSave;
  engine::Connections connections_;
};

}  // namespace kestrune::upgrade_object

namespace kestrune {

// The transition of one stage picture: a hologram glow and a dissolve, through four fade parameters
// of its sprites' materials. Arriving pictures play it in when they first show; the leaving one plays
// it out and then hands over to the next stage.
class UpgradeEffect : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ui::SpriteRenderer>> spriteRenderers;
  // One instance per sprite, made at each transition.
  std::vector<std::shared_ptr<skeleton::Material>> materials;

  // Outgoing, called by the upgrade queue's picture change.
  void Distraction();
  // Incoming; also run when the picture first shows.
  void Appear();
  void SetTriggerOut() {}

  bool isPlaying() const { return IsRoutineRunning(transition_); }

  void OnCreate() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Give(const std::shared_ptr<const skeleton::Material>& material);
  void SetAll(int property, float value);
  // The sprites show the materials' fades: the hologram tints them, the dissolve fades them out.
  void ShowFades();
  engine::Routine AppearRoutine();
  engine::Routine DistractionRoutine();

  engine::Handle<upgrade_object::UpgradingObject> _upgradingObject;
  std::vector<engine::Color> baseColors_;
  int _hologramFade = 0;
  int _innerOutlineFade = 0;
  int _rainbowFade = 0;
  int _fullDistortionFade = 0;
  engine::RoutineId transition_;
};

}  // namespace kestrune
