/*
 * Repeats a scale pulse: OnCreate turns bounceTime into a rate, Update advances a progress by it,
 * and Apply turns that into the element's scale.
 */
#include "game/core/motion/UIBouncer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/motion/MathHelper.h"

namespace kestrune::hc_kestrune_core {

void UIBouncer::OnCreate() { _bounceSpeed = bounceTime > 0.0f ? 1.0f / bounceTime : 0.0f; }

void UIBouncer::Update() {
  const float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  if (_isGrowing) {
    _bounceProgress += dt * _bounceSpeed;
    if (_bounceProgress > 1.0f) {
      _bounceProgress = 0.0f;
      _isGrowing = false;
    }
  } else {
    // This phase starts at 0, so the first frame with any time in it flips back to growing.
    _bounceProgress -= dt * _bounceSpeed;
    if (_bounceProgress < 0.0f) {
      _bounceProgress = 0.0f;
      _isGrowing = true;
    }
  }
  Apply();
}

void UIBouncer::Apply() {
  float factor = 1.0f;
  if (_isGrowing) {
    // Runs from 1 down to 0: progress 0.3 gives 0.6, and from 0.75 on the result stays 0.
    float v = MathHelper::Clamp01(((1.0f - _bounceProgress) - 0.25f) / 0.75f);
    factor = 1.0f + bounceKoef * MathHelper::LerpInvParabolaSmooth(v);
  }
  rect().localScale = {factor, factor};
}

}  // namespace kestrune::hc_kestrune_core
