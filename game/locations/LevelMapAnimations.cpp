/*
 * Adds up frame time and plays the named clip once the sum reaches `timer`, then restarts from
 * zero, dropping any overshoot.
 */
#include "game/locations/LevelMapAnimations.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kestrune {

void LevelMapAnimations::OnCreate() { _animation = gameObject().GetComponent<engine::Animation>(); }

void LevelMapAnimations::Update() {
  _timer += time().deltaTime;
  if (_timer < timer) return;
  if (_animation) _animation->Play(animationName);
  _timer = 0.0f;
}

}  // namespace kestrune
