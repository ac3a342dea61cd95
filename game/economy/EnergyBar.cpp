/*
 * Runs the energy bar: a hold drains energy frame by frame, and otherwise it refills up to the
 * capacity. Events from taps, boosters and upgrades set flags and rates, and Update applies them
 * and redraws. Start copies the saved capacity and refill rate into working fields, so OnCreate
 * must have made the saved values before it.
 */
#include "game/economy/EnergyBar.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/economy/InstanceSlot.h"
#include "game/economy/TapIncome.h"
#include "game/boosters/Booster.h"

namespace kestrune {

EnergyBar* EnergyBar::Instance() { return SceneInstance<EnergyBar>::Get(); }

void EnergyBar::OnCreate() {
  SceneInstance<EnergyBar>::Set(this);
  _animation = gameObject().GetComponent<engine::Animation>();
  _maxEnergySave.emplace("maxEnergy", kDefaultEnergyAmount, hc_kestrune_core::FiniteNonNegative<float>);
  _restoreEnergyAmountSave.emplace("restoreEnergy", kDefaultRestoreEnergyAmountInSec,
                                   hc_kestrune_core::FiniteNonNegative<float>);
}

void EnergyBar::OnEnable() {
  connections_ += TapIncome::OnTapDetected.Connect([this](bool isTapped) { ManageEnergy(isTapped); });
  connections_ += Booster::OnEnergyBoostActivated.Connect([this](bool running) { ActivateBoost(running); });
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect(
      [this](HardValueImprovementsType type, int percent) { HardValueUpgradesOnOnLevelUpgraded(type, percent); });
}

void EnergyBar::OnDisable() { connections_.Clear(); }

void EnergyBar::Start() {
  _maxEnergy = _maxEnergySave->Value();
  _energy = kDefaultEnergyAmount;
  // The saved rate replaces whatever the designer field held.
  restoreEnergyAmountInSec = _restoreEnergyAmountSave->Value();
}

void EnergyBar::Update() { RestoreEnergy(_isTapped); }

void EnergyBar::RestoreEnergy(bool isTapped) {
  float dt = time().deltaTime;
  // A boost wins over a hold: energy refills even while the finger is down.
  if (_isBoosted || !isTapped) {
    if (_energy >= _maxEnergy) return;
    _energy += dt * restoreEnergyAmountInSec;
  } else {
    _energy -= dt * removeEnergyAmountPerTap;
    // Raised on each held frame that ends at or below zero, not just on the first one.
    if (_energy <= 0.0f) OnEnergyEmpty.Raise();
  }
  Redraw();
}

void EnergyBar::Redraw() {
  float f = _energy / kDefaultEnergyAmount;
  if (fillImage) fillImage->fillAmount = f;
  if (fillGlow) fillGlow->fillAmount = f;
  if (fillImage) {
    // Each half of the bar has its own blend: 0.25 lies midway between red and orange, 0.75 midway
    // between orange and green. The clamp matters because energy can drop below zero or, with a
    // raised capacity, exceed the base amount.
    fillImage->color = f <= 0.5f ? engine::Color::Lerp(redColor, orangeColor, std::clamp(2.0f * f, 0.0f, 1.0f))
                                 : engine::Color::Lerp(orangeColor, greenColor, std::clamp(2.0f * (f - 0.5f), 0.0f, 1.0f));
  }
  if (fillGlow) fillGlow->gameObject().SetActive(f <= 0.5f);
  if (emptyLabel) emptyLabel->SetActive(!_isBoosted && !IsEnergyEnoughToTap());
}

void EnergyBar::ManageEnergy(bool isTapped) {
  _isTapped = isTapped;
  // A tap during the animation lets it finish instead of restarting it.
  if (_animation && !_animation->isPlaying()) _animation->Play("Tap");
}

void EnergyBar::ActivateBoost(bool running) {
  _isBoosted = running;
  Redraw();
}

void EnergyBar::DecreaseEnergy() {
  // With the default cost of 10 a quick tap takes 2.5. The bar is not redrawn here; RestoreEnergy
  // does that when it next changes the energy.
  if (!_isBoosted) _energy -= removeEnergyAmountPerTap * 0.25f;
}

void EnergyBar::HardValueUpgradesOnOnLevelUpgraded(HardValueImprovementsType type, int percent) {
  if (type == HardValueImprovementsType::IncreaseEnergyRestore) {
    // The percentage is of the base rate, so upgrades add up rather than compound: two of 10
    // percent take 10 to 11 and then 12.
    restoreEnergyAmountInSec += kDefaultRestoreEnergyAmountInSec * static_cast<float>(percent) / 100.0f;
    _restoreEnergyAmountSave->SetValue(restoreEnergyAmountInSec);
  } else if (type == HardValueImprovementsType::IncreaseEnergyAmount) {
    _maxEnergy += kDefaultEnergyAmount * static_cast<float>(percent) / 100.0f;
    _maxEnergySave->SetValue(_maxEnergy);
  }
}

}  // namespace kestrune
