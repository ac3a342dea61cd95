#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/boosters/BoostType.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace kestrune {

// Scene decoration that comes alive while the combined booster runs: its animator's "isActive" flag
// and a particle effect.
class BoostObject : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> _particleSystem;  // designer

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Boost(BoostType type, bool running);

  engine::Handle<engine::Animator> _animator;
  engine::Connections connections_;
};

}  // namespace kestrune
