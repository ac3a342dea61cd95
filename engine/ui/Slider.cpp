/*
 * Keeps a clamped value and mirrors it into the anchors of the fill and the handle. Setters and
 * pointer input all go through Set, which stores the value and updates the visuals before raising
 * the event, so listeners see a consistent slider.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// std::clamp needs ordered bounds, so a range given as 10 to 0 is sorted first.
float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because the range or direction may have changed since the
  // last call.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && EffectiveGroup(gameObject()).interactable;
}

void Slider::OnCreate() {
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  auto along = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
  if (GameObject* fill = fillRect.get()) {
    RectTransform& rt = fill->rect();
    // At n = 0.25 a plain fill spans 0 to 0.25; a reversed one spans 0.75 to 1 and its handle sits
    // at 0.75.
    along(rt.anchorMin) = reversed ? 1.0f - n : 0.0f;
    along(rt.anchorMax) = reversed ? 1.0f : n;
  }
  if (GameObject* handle = handleRect.get()) {
    RectTransform& rt = handle->rect();
    along(rt.anchorMin) = along(rt.anchorMax) = reversed ? 1.0f - n : n;
  }
}

void Slider::FollowPointer(Vec2 p) {
  if (!IsInteractable()) return;
  // The fill's anchors are fractions of its parent, so measuring the pointer there keeps the
  // fill's edge under it.
  const GameObject* area = fillRect && fillRect->parent() ? fillRect->parent() : &gameObject();
  auto r = ResolveRect(*area);
  if (!r) return;
  const Rect& box = r->rect;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float span = vertical ? box.height : box.width;
  if (span <= 0.0f) return;
  // For a box at x 100 and width 200, a pointer at 150 gives 0.25, or 0.75 from right to left.
  // Points outside the box are clamped by SetNormalizedValue.
  float n = vertical ? (p.y - box.y) / span : (p.x - box.x) / span;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) { FollowPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { FollowPointer(e.position); }

}  // namespace engine::ui
