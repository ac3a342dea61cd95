#include "game/upgrades/HeroMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune::upgrade_object {

void HeroMotion::Listen(engine::Connections& connections) {
  connections += UpgradeController::OnIncreaseIncomeAndSubscribers.Connect([this](double, double, int) {
    Bounce();
  });
}

void HeroMotion::Update() {
  if (still_) return;
  float dt = time().deltaTime;
  time_ = std::fmod(time_ + dt, kBreathPeriod);
  float stretch = kBreath * std::sin(time_ * 6.2831853f / kBreathPeriod);
  // Up, a smaller squash, and settled.
  if (float t = BounceProgress(dt, kBounceTime); t >= 0.0f) {
    stretch += kBounce * std::sin(t * 6.2831853f) * (1.0f - t);
  }
  float sy = 1.0f + stretch;
  rect().localScale = {1.0f - 0.5f * stretch, sy};
  // Scaled about his middle, he is moved up by what his lower half grew so his feet stay put.
  rect().anchoredPosition = {base_.x, base_.y + 0.5f * height * (sy - 1.0f)};
}

}  // namespace kestrune::upgrade_object
