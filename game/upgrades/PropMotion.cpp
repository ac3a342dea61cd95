#include "game/upgrades/PropMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/SettingType.h"
#include "game/audio/settings/Toggle.h"
#include "game/upgrades/StagePictures.h"

namespace kestrune::upgrade_object {

void PropMotion::OnCreate() { object_ = gameObject().GetComponent<UpgradingObject>(); }

void PropMotion::OnEnable() {
  connections_ += Toggle::OnSettingChangeState.Connect([this](SettingType type, bool on) {
    if (type != SettingType::ReducedMotion) return;
    still_ = on;
    if (still_) Rest();
  });
}

void PropMotion::OnDisable() {
  connections_.Clear();
  Rest();
}

void PropMotion::Start() {
  base_ = rect().anchoredPosition;
  started_ = true;
  still_ = SavedSettingIsOn(SettingType::ReducedMotion);
  time_ = phase;
  if (object_) lastLevel_ = object_->currentLvl();
}

void PropMotion::Rest() {
  if (!started_) return;  // never started: its place is not known yet
  rect().anchoredPosition = base_;
  rect().localScale = {1.0f, 1.0f};
  bounce_ = -1.0f;
}

void PropMotion::Update() {
  if (object_) {
    int level = object_->currentLvl();
    if (level != lastLevel_ && lastLevel_ >= 0 && !still_) bounce_ = 0.0f;
    lastLevel_ = level;
  }
  if (still_) return;
  float dt = time().deltaTime;
  time_ += dt;
  float bob = kBobHeight * std::sin(time_ * 6.2831853f / kBobPeriod);
  rect().anchoredPosition = {base_.x, base_.y + bob};
  float scale = 1.0f;
  if (bounce_ >= 0.0f) {
    bounce_ += dt;
    float t = bounce_ / kBounceTime;
    if (t >= 1.0f) {
      bounce_ = -1.0f;
    } else {
      // Up quickly, then a damped settle back to rest.
      scale = 1.0f + kBounceScale * std::sin(t * 3.14159265f) * (1.0f - 0.5f * t);
    }
  }
  rect().localScale = {scale, scale};
}

}  // namespace kestrune::upgrade_object
