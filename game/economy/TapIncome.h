#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "game/core/SavableValue.h"
#include "game/economy/BoostCombination.h"
#include "game/economy/EconomyData.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Camera;
}

namespace kestrune {

// Coins for touching the play area. A touch released within half a second pays a quarter of the
// income per tap; holding pays the full income per tap for every second held. The hold time toward
// the next payout carries over from one hold to the next.
class TapIncome : public engine::Component, public engine::ui::PointerHandler {
 public:
  static TapIncome* Instance();

  // True when a hold starts, false when it ends (and for a touch refused for lack of energy).
  static inline engine::StaticEvent<bool> OnTapDetected;

  // Designer fields.
  std::shared_ptr<const IncomeValuesSO> values;
  engine::Handle<engine::ParticleSystem> _particles;
  engine::Handle<engine::ui::Camera> mainCamera;
  float timerMax = 1.0f;

  // Base income plus the improvement percent, times the running boosts.
  double IncomePerTap() const;
  void IncreaseTapIncome(double value);
  void NotEnoughEnergy();

  bool isTapped() const { return _isTapped; }
  float holdTimer() const { return _timer; }

  void OnPointerDown(const engine::ui::PointerEventData& e) override;
  void OnPointerUp(const engine::ui::PointerEventData& e) override;

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  static constexpr float kQuickTap = 0.5f;

  void Tap(bool isTap);
  void Boost(int multiply, bool running);
  void IncreaseTapIncomePercentByHardValue(HardValueImprovementsType type, int percent);
  void StopTap();
  void MoveParticlesToPointer();
  float ParticleDuration() const;

  std::optional<hc_kestrune_core::SavableValue<double>> _tapIncomeSave;
  std::optional<hc_kestrune_core::SavableValue<double>> _percentSave;
  double _tapIncome = 0.0;
  double _percent = 0.0;
  float _timerForTap = 0.0f;
  float _timer = 0.0f;
  BoostCombination _boost;
  bool _isTapped = false;
  float _particleSystemDuration = 0.0f;
  engine::Connections connections_;
};

}  // namespace kestrune
