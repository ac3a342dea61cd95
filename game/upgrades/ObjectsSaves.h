#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/SavableValue.h"
#include "game/upgrades/ObjectLevels.h"

namespace kestrune::upgrade_object {

// The level of every object kind over the whole game, counted from 0 and never going down. Level
// requirements and visual stages are measured against it. One per game scene.
class ObjectsSaves : public engine::Component {
 public:
  static ObjectsSaves* instance();

  // Designer: levels that make one visual stage.
  int _levelsToUpdateVisual = 5;

  // An untracked kind (`None`, `Environment`) is logged and reads as 0.
  int ReturnLvl(UpgradeObjectType type) const;
  int ReturnVisualLvl(UpgradeObjectType type) const;
  // One more level for the kind; the whole dictionary is written at once.
  void SaveObjectLevel(UpgradeObjectType type);
  void SaveDictionary();
  void ForVideo(UpgradeObjectType type);

  const ObjectLevels& levels() const { return _levels; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddLevels(UpgradeObjectType type, int amount);

  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<ObjectLevels>>> _levelsSaves;
  std::optional<hc_kestrune_core::SavableValue<bool>> _isDictionaryCreated;
  ObjectLevels _levels;
  engine::Connections connections_;
};

}  // namespace kestrune::upgrade_object
