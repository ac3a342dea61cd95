/*
 * Counts a source's cooldown and answers SetBoost with one of two events: activated when ready,
 * not ready while cooling.
 */
#include "game/shop/Reward.h"

#include "engine/core/Time.h"

namespace kestrune {

void Reward::Update() {
  if (isReady) return;
  timer += time().deltaTime;
  if (timer >= cooldownInSeconds) {
    timer = 0.0f;
    isReady = true;
  }
}

void Reward::SetBoost() {
  if (isReady) {
    isReady = false;
    OnRewardActivated.Raise(type);
  } else {
    OnRewardIsNotReady.Raise();
  }
}

}  // namespace kestrune
