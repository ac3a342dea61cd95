#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/upgrades/UpgradeObjectType.h"

namespace kestrune {
class PassiveIncome;
class SubscribersBar;
class TapIncome;
class Torbek;
}  // namespace kestrune

namespace kestrune::upgrade_object {

// Applies the gains of every purchase at once: tap income, passive income, then subscribers.
class UpgradeManager : public engine::Component {
 public:
  // Designer fields; the scene's instances when left empty.
  engine::Handle<TapIncome> tapIncome;
  engine::Handle<PassiveIncome> passiveIncome;
  engine::Handle<SubscribersBar> subscribersBar;

  void Upgrade(double _tapIncome, double _passiveIncome, int _subscribers);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection purchase_;
};

// Collects the kinds whose stage completed and, once the player closes the panels, plays their
// picture changes one after another, `delay` seconds apart, the hero's outfit first. `Light` always
// plays first and a `Camera` found third moves to second; otherwise kinds keep their order.
class UpgradeQueueController : public engine::Component {
 public:
  // The picture change of that kind starts now.
  static inline engine::StaticEvent<UpgradeObjectType> OnUpgradeStarted;

  // Designer fields; the scene's hero when `torbek` is left empty.
  float delay = 0.6f;
  engine::Handle<Torbek> torbek;

  void SetTorbekUpgrade();
  void AddToQueue(UpgradeObjectType upgradeObject);
  void StartUpgrade();

  const std::vector<UpgradeObjectType>& queue() const { return _queue; }
  bool isTorbekUpgraded() const { return _isTorbekUpgraded; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Play();

  bool _isTorbekUpgraded = false;
  std::vector<UpgradeObjectType> _queue;
  engine::Connections connections_;
};

}  // namespace kestrune::upgrade_object
