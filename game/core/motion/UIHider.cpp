/*
 * Fades a canvas group by moving one progress value towards 0 (shown) or 1 (hidden). Show and Hide
 * just set the target for Update to approach frame by frame, while the instant versions jump to
 * the end and apply it themselves.
 */
#include "game/core/motion/UIHider.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/motion/MathHelper.h"

namespace kestrune::hc_kestrune_core {

void UIHider::OnCreate() {
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  // A zero time means "at once"; the largest float rather than infinity keeps a paused frame
  // (dt = 0) from turning the progress into NaN.
  _alphaChangeSpeed = showTime > 0.0f ? 1.0f / showTime : std::numeric_limits<float>::max();
  // Needs the group fetched above, since Apply returns early without one.
  if (isHidden) HideInstantly();
}

void UIHider::Update() {
  if ((!isHidden && _currentAlpha >= 0.0f) || (isHidden && _currentAlpha <= 1.0f)) {
    // Counts scaled time even when the fade itself runs unscaled, and is not restarted by Show or
    // Hide.
    _showDelayTimer += time().deltaTime;
    if (_showDelayTimer > showDelay) {
      const float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
      const float step = dt * _alphaChangeSpeed;
      _currentAlpha = isHidden ? std::min(1.0f, _currentAlpha + step) : std::max(0.0f, _currentAlpha - step);
      Apply();
    }
  }
}

void UIHider::Apply() {
  engine::ui::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  const float s = MathHelper::Smoothstep(MathHelper::Clamp01(1.0f - _currentAlpha));
  group->alpha = s * showAlpha + (1.0f - s) * hideAlpha;
  // Follows the target, not the progress, so a panel stops taking input as soon as its fade out is
  // first applied.
  group->interactable = !isHidden;
  group->blocksRaycasts = !isHidden;
}

void UIHider::Show() { isHidden = false; }

void UIHider::Hide() { isHidden = true; }

void UIHider::ShowInstantly() {
  isHidden = false;
  _currentAlpha = 0.0f;
  Apply();
}

void UIHider::HideInstantly() {
  isHidden = true;
  _currentAlpha = 1.0f;
  Apply();
}

}  // namespace kestrune::hc_kestrune_core
