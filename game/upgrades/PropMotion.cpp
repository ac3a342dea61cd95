/*
 * Moves a room object with a slow sine bob around its base position, and bounces it when the level
 * read from its UpgradingObject changes.
 */
#include "game/upgrades/PropMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/upgrades/StagePictures.h"

namespace kestrune::upgrade_object {

void PropMotion::OnCreate() { object_ = gameObject().GetComponent<UpgradingObject>(); }

void PropMotion::Start() {
  DecorativeMotion::Start();
  time_ = phase;
  if (object_) lastLevel_ = object_->currentLvl();
}

void PropMotion::Update() {
  if (object_) {
    int level = object_->currentLvl();
    // A negative lastLevel_ means no level was seen yet, so that first reading starts no bounce.
    if (level != lastLevel_ && lastLevel_ >= 0) Bounce();
    lastLevel_ = level;
  }
  if (still_) return;
  float dt = time().deltaTime;
  time_ += dt;
  float bob = kBobHeight * std::sin(time_ * 6.2831853f / kBobPeriod);
  rect().anchoredPosition = {base_.x, base_.y + bob};
  float scale = 1.0f;
  // Up quickly, then a damped settle back to rest.
  if (float t = BounceProgress(dt, kBounceTime); t >= 0.0f) {
    // Halfway, at t 0.5, this gives 1 + 0.14 * 1 * 0.75 = 1.105.
    scale = 1.0f + kBounceScale * std::sin(t * 3.14159265f) * (1.0f - 0.5f * t);
  }
  rect().localScale = {scale, scale};
}

}  // namespace kestrune::upgrade_object
