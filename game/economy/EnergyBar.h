#pragma once
#include <optional>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace engine {
class Animation;
}

namespace kestrune {

// Energy that holding the play area uses up and time refills. Energy is not saved: every scene starts
// at the base 100, whatever the capacity.
class EnergyBar : public engine::Component {
 public:
  static constexpr float kDefaultEnergyAmount = 100.0f;
  static constexpr float kDefaultRestoreEnergyAmountInSec = 10.0f;

  static EnergyBar* Instance();

  // Energy reached zero during a hold.
  static inline engine::StaticEvent<> OnEnergyEmpty;

  // Designer fields.
  float removeEnergyAmountPerTap = 10.0f;
  float restoreEnergyAmountInSec = 10.0f;
  engine::Handle<engine::ui::Image> fillImage;
  engine::Handle<engine::ui::Image> fillGlow;
  // Says the energy has run out while a tap cannot be paid.
  engine::Handle<engine::GameObject> emptyLabel;
  engine::Color redColor{1, 0, 0, 1};
  engine::Color orangeColor{1, 0.6f, 0, 1};
  engine::Color greenColor{0, 1, 0, 1};

  bool IsEnergyEnoughToTap() const { return _energy >= removeEnergyAmountPerTap; }
  // The quick-tap cost: a quarter of the per-tap energy, nothing while boosted.
  void DecreaseEnergy();

  float energy() const { return _energy; }
  float maxEnergy() const { return _maxEnergy; }
  bool isBoosted() const { return _isBoosted; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void RestoreEnergy(bool isTapped);
  void Redraw();
  void ManageEnergy(bool isTapped);
  void ActivateBoost(bool running);
  void HardValueUpgradesOnOnLevelUpgraded(HardValueImprovementsType type, int percent);

  float _energy = kDefaultEnergyAmount;
  bool _isBoosted = false;
  engine::Handle<engine::Animation> _animation;
  bool _isTapped = false;
  float _maxEnergy = kDefaultEnergyAmount;
  std::optional<hc_kestrune_core::SavableValue<float>> _maxEnergySave;
  std::optional<hc_kestrune_core::SavableValue<float>> _restoreEnergyAmountSave;
  engine::Connections connections_;
};

}  // namespace kestrune
