/*
 * Shows and hides an element by scale. Show and Hide set the direction, Update moves the progress
 * towards 0 (shown) or 1 (hidden) once the delay has passed, and Apply computes the scale; the
 * instant versions skip both delay and motion.
 */
#include "game/core/motion/UIScaler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/motion/MathHelper.h"

namespace kestrune::hc_kestrune_core {

void UIScaler::OnCreate() {
  // The largest float finishes in one frame, yet still gives a step of 0 when dt is 0.
  _showSpeed = showTime > 0.0f ? 1.0f / showTime : std::numeric_limits<float>::max();
  if (isHidden) HideInstantly();
}

void UIScaler::Update() {
  if ((!isHidden && _showProgress >= 0.0f) || (isHidden && _showProgress <= 1.0f)) {
    _showDelayTimer += time().deltaTime;
    if (_showDelayTimer > showDelay) {
      const float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
      const float step = dt * _showSpeed;
      _showProgress = isHidden ? std::min(1.0f, _showProgress + step) : std::max(0.0f, _showProgress - step);
      Apply();
    }
  }
}

void UIScaler::Apply() {
  const float v = 1.0f - _showProgress;
  const float s = MathHelper::Smoothstep(MathHelper::Clamp01(v));
  Vector3 scale = maxScale * s + minScale * (1.0f - s);
  if (!isHidden) {
    // The overshoot waits until a quarter of the way in: v = 0.25 gives 0, v = 0.7 gives 0.6, v =
    // 1 gives 1.
    scale = scale * (1.0f + bounceKoef * MathHelper::LerpInvParabolaSmooth(MathHelper::Clamp01((v - 0.25f) / 0.75f)));
  }
  rect().localScale = scale.xy();
}

void UIScaler::Show() { isHidden = false; }

void UIScaler::Hide() { isHidden = true; }

void UIScaler::ShowInstantly() {
  isHidden = false;
  _showProgress = 0.0f;
  Apply();
}

void UIScaler::HideInstantly() {
  isHidden = true;
  _showProgress = 1.0f;
  Apply();
}

}  // namespace kestrune::hc_kestrune_core
