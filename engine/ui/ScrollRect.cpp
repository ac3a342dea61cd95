/*
 * Scrolls the content by changing its anchored y, with positions measured as resolved canvas
 * rectangles. Drags, glides and direct setters all end in MoveBy, which keeps the content within
 * its limits. Drag notices add up between frames, and LateUpdate turns the sum into a speed that
 * carries the glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {
// The content's lowest and highest allowed bottom edge, in canvas units.
void Limits(float viewBottom, float viewHeight, float contentHeight, float& lo, float& hi) {
  // With a view at 0 of height 400 and content of height 1000, the bottom edge runs from -600 (top
  // shown) to 0 (bottom shown). Content of height 300 is fixed at 100, so its top meets the view's
  // top at 400.
  float range = contentHeight - viewHeight;
  if (range >= 0.0f) {
    lo = viewBottom - range;
    hi = viewBottom;
  } else {
    lo = hi = viewBottom + viewHeight - contentHeight;
  }
}
}  // namespace

bool ScrollRect::Measure(Extents& out) const {
  GameObject* c = content.get();
  if (!c || !c->parent()) return false;
  const GameObject& view = viewport ? *viewport : gameObject();
  auto vr = ResolveRect(view);
  auto cr = ResolveRect(*c);
  auto pr = ResolveRect(*c->parent());
  // MoveBy divides by this scale, so zero counts as not measurable.
  if (!vr || !cr || !pr || pr->scale.y == 0.0f) return false;
  out.viewBottom = vr->rect.y;
  out.viewHeight = vr->rect.height;
  out.contentBottom = cr->rect.y;
  out.contentHeight = cr->rect.height;
  out.unitsPerAnchored = pr->scale.y;
  return true;
}

bool ScrollRect::MoveBy(float delta) {
  Extents e;
  if (!Measure(e)) return false;
  float lo = 0.0f;
  float hi = 0.0f;
  Limits(e.viewBottom, e.viewHeight, e.contentHeight, lo, hi);
  float wanted = e.contentBottom + delta;
  float target = std::clamp(wanted, lo, hi);
  float moved = target - e.contentBottom;
  if (moved != 0.0f) {
    content->rect().anchoredPosition.y += moved / e.unitsPerAnchored;
    onValueChanged.Raise(verticalNormalizedPosition());
  }
  return target != wanted;
}

float ScrollRect::verticalNormalizedPosition() const {
  Extents e;
  if (!Measure(e)) return 1.0f;
  float range = e.contentHeight - e.viewHeight;
  if (range <= 0.0f) return 1.0f;
  return std::clamp((e.viewBottom - e.contentBottom) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  velocity_ = 0.0f;
  Extents e;
  if (!Measure(e)) return;
  float range = std::max(e.contentHeight - e.viewHeight, 0.0f);
  float target = e.viewBottom - std::clamp(position, 0.0f, 1.0f) * range;
  MoveBy(target - e.contentBottom);
}

void ScrollRect::SetVerticalPosition(float anchoredY) {
  velocity_ = 0.0f;
  if (!content) return;
  content->rect().anchoredPosition.y = anchoredY;
  MoveBy(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = 0.0f;
  frameDrag_ = 0.0f;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  MoveBy(e.delta.y);
  frameDrag_ += e.delta.y;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = 0.0f;
}

void ScrollRect::LateUpdate() {
  float dt = time().unscaledDeltaTime;
  if (dt <= 0.0f) return;
  if (dragging_) {
    // Blends towards this frame's speed: 40 units in 0.02 s is 2000 per second, and a weight of
    // 0.2 lifts a speed of 0 to 400. Frames without movement pull it down, so holding still before
    // release weakens the glide.
    float now = frameDrag_ / dt;
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
    frameDrag_ = 0.0f;
    return;
  }
  if (!inertia || std::abs(velocity_) < 1.0f) {
    velocity_ = 0.0f;
    return;
  }
  // The power of dt makes the slowdown independent of frame rate: two half-second steps leave the
  // same share as one full second.
  velocity_ *= std::pow(decelerationRate, dt);
  if (MoveBy(velocity_ * dt)) velocity_ = 0.0f;
}

}  // namespace engine::ui
