/*
 * Finds the Animation on its own object when created and plays it at Start; without one nothing
 * happens.
 */
#include "game/flow/ScreenTransition.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace kestrune {

void ScreenTransition::OnCreate() { _animation = gameObject().GetComponent<engine::Animation>(); }

void ScreenTransition::Start() {
  if (_animation) _animation->Play("ScreenOut");
}

}  // namespace kestrune
