/*
 * Holds the rest position and bounce timer that derived motions share. Start records the position,
 * Rest restores it when reduced motion comes on or the object is disabled, and a derived update
 * advances the timer through BounceProgress.
 */
#include "game/upgrades/DecorativeMotion.h"

#include "engine/core/GameObject.h"
#include "game/audio/SettingType.h"
#include "game/audio/settings/Toggle.h"

namespace kestrune::upgrade_object {

void DecorativeMotion::OnEnable() {
  connections_ += Toggle::OnSettingChangeState.Connect([this](SettingType type, bool on) {
    if (type != SettingType::ReducedMotion) return;
    still_ = on;
    if (still_) Rest();
  });
  Listen(connections_);
}

void DecorativeMotion::OnDisable() {
  connections_.Clear();
  Rest();
}

void DecorativeMotion::Start() {
  base_ = rect().anchoredPosition;
  started_ = true;
  still_ = SavedSettingIsOn(SettingType::ReducedMotion);
}

void DecorativeMotion::Rest() {
  if (!started_) return;  // never started: its place is not known yet
  rect().anchoredPosition = base_;
  rect().localScale = {1.0f, 1.0f};
  bounce_ = -1.0f;
}

float DecorativeMotion::BounceProgress(float dt, float length) {
  if (bounce_ < 0.0f) return -1.0f;
  bounce_ += dt;
  float t = bounce_ / length;
  // With a length of 0.5, a timer that reaches 0.6 gives 1.2, so it resets and the caller gets -1,
  // never 1.
  if (t >= 1.0f) bounce_ = -1.0f;
  return t >= 1.0f ? -1.0f : t;
}

}  // namespace kestrune::upgrade_object
