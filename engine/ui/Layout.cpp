/*
 * Works out where interface objects land on the canvas by walking from the outermost enabled
 * canvas down to the object. Each step lays a child out in its parent's unscaled rectangle and
 * composes scale and offset, so one ResolvedRect converts points both ways. Nothing is cached:
 * each query resolves the whole chain again.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Vec2 ResolvedRect::ToLayout(Vec2 p) const {
  // An axis scaled to zero has no inverse, so it yields 0 instead of dividing.
  return {scale.x != 0.0f ? (p.x - offset.x) / scale.x : 0.0f, scale.y != 0.0f ? (p.y - offset.y) / scale.y : 0.0f};
}

Vec2 ResolvedRect::ToLocal(Vec2 p) const {
  Vec2 origin = ToLayout(pivot);
  Vec2 at = ToLayout(p);
  return {at.x - origin.x, at.y - origin.y};
}

Rect ResolvedRect::LocalRect() const {
  Vec2 origin = ToLayout(pivot);
  return {layout.x - origin.x, layout.y - origin.y, layout.width, layout.height};
}

ResolvedRect CanvasRoot() {
  ResolvedRect root;
  root.rect = root.layout = Canvas::rootRect();
  root.pivot = root.rect.Center();
  return root;
}

ResolvedRect ResolveChild(const ResolvedRect& parent, const RectTransform& rt) {
  ResolvedRect out;
  Rect r = rt.Resolve(parent.layout);
  Vec2 p{r.x + rt.pivot.x * r.width, r.y + rt.pivot.y * r.height};
  Vec2 s = rt.localScale;
  // Children lay out in this object's rectangle, scaled about its pivot: p_parent = P + s * (p - P).
  out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // Keeps the pivot fixed under scaling: with an unscaled parent, pivot x 100 and scale 0.5, the
  // offset is 50, so 100 maps to 100 and 0 maps to 50.
  out.offset = parent.ToCanvas({p.x - s.x * p.x, p.y - s.y * p.y});
  out.layout = r;
  Vec2 a = out.ToCanvas({r.x, r.y});
  Vec2 b = out.ToCanvas({r.x + r.width, r.y + r.height});
  // A negative scale swaps the corners, so the smaller coordinate becomes the origin and the size
  // stays positive.
  out.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  out.pivot = out.ToCanvas(p);
  out.rotation = parent.rotation + rt.localRotation;
  out.flipX = out.scale.x < 0.0f;
  out.flipY = out.scale.y < 0.0f;
  return out;
}

Canvas* CanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    // Keeps overwriting on the way up, so the last hit, the outermost canvas, wins.
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
  }
  return found;
}

namespace {
// Laid out from the canvas down; the canvas's object is the object itself or one of its parents.
ResolvedRect ResolveBelow(const GameObject& object, const GameObject& canvas) {
  // Ends the recursion. The canvas object takes the root rectangle, and its own transform is not
  // read.
  if (&object == &canvas) return CanvasRoot();
  return ResolveChild(ResolveBelow(*object.parent(), canvas), object.rect());
}
}  // namespace

std::optional<ResolvedRect> ResolveRect(const GameObject& object) {
  Canvas* canvas = CanvasOf(object);
  if (!canvas) return std::nullopt;
  return ResolveBelow(object, canvas->gameObject());
}

std::optional<Vec2> PivotPosition(const GameObject& object) {
  auto r = ResolveRect(object);
  if (!r) return std::nullopt;
  return r->pivot;
}

bool MovePivotTo(GameObject& object, Vec2 canvasPoint) {
  GameObject* parent = object.parent();
  if (!parent) return false;
  auto self = ResolveRect(object);
  auto outer = ResolveRect(*parent);
  // A zero scale would make both points below collapse to 0 on that axis, hiding the distance to
  // move.
  if (!self || !outer || outer->scale.x == 0.0f || outer->scale.y == 0.0f) return false;
  // The pivot moves one for one with the anchored position in the parent's layout space.
  Vec2 from = outer->ToLayout(self->pivot);
  Vec2 to = outer->ToLayout(canvasPoint);
  // Under a parent scaled by 2, moving 10 canvas units changes the anchored position by 5.
  object.rect().anchoredPosition = object.rect().anchoredPosition + (to - from);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const GameObject& object, Vec2 screenPoint, Vec2& local) {
  auto r = ResolveRect(object);
  // On failure the caller's local is left untouched.
  if (!r || r->scale.x == 0.0f || r->scale.y == 0.0f) return false;
  local = r->ToLocal(input().mapping().ScreenToCanvas(screenPoint));
  return true;
}

}  // namespace engine::ui
