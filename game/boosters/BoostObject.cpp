/*
 * Listens for booster starts and ends while enabled and passes the running flag to an animator and
 * a particle effect. Boost ignores other booster types, and either visual may be missing: the
 * animator is handled first, so it works without particles.
 */
#include "game/boosters/BoostObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "game/boosters/Booster.h"

namespace kestrune {

void BoostObject::OnCreate() { _animator = gameObject().GetComponentInChildren<engine::Animator>(true); }

void BoostObject::OnEnable() {
  connections_ += Booster::OnBoostActivated.Connect([this](BoostType type, bool running) { Boost(type, running); });
}

void BoostObject::OnDisable() { connections_.Clear(); }

void BoostObject::Boost(BoostType type, bool running) {
  if (type != BoostType::PassiveAndTapIncome30x) return;
  if (_animator) _animator->SetBool("isActive", running);
  if (!_particleSystem) return;
  if (running) {
    _particleSystem->Play();
  } else {
    _particleSystem->Stop();
  }
}

}  // namespace kestrune
