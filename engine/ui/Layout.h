#pragma once
#include <optional>

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// Where an interface object ends up. Layout happens in each parent's unscaled rectangle; every
// localScale then scales its object (and everything below) about the object's pivot.
struct ResolvedRect {
  Rect rect{};            // canvas units, after every scale; width and height are never negative
  Rect layout{};          // the object's own rectangle in its parent's layout space, before scale
  Vec2 scale{1.0f, 1.0f}; // layout space of this object's children -> canvas units: canvas = offset + scale * p
  Vec2 offset{};
  Vec2 pivot{};           // the pivot point in canvas units
  float rotation = 0.0f;  // degrees, summed down the tree; drawn about the pivot, ignored by touches
  bool flipX = false;     // a negative scale mirrors the content
  bool flipY = false;

  Vec2 ToCanvas(Vec2 layoutPoint) const { return {offset.x + scale.x * layoutPoint.x, offset.y + scale.y * layoutPoint.y}; }
  Vec2 ToLayout(Vec2 canvasPoint) const;
  // The object's own space: its pivot is the origin, its rectangle's units are the units.
  Vec2 ToLocal(Vec2 canvasPoint) const;
  Rect LocalRect() const;
};

// The root of a canvas tree: the reference rectangle, unscaled.
ResolvedRect CanvasRoot();
// An object with transform `rt` laid out under `parent`.
ResolvedRect ResolveChild(const ResolvedRect& parent, const RectTransform& rt);

// The outermost enabled canvas above the object (or on it), if any.
Canvas* CanvasOf(const GameObject& object);
// The object's rectangle; absent when it is not inside a canvas.
std::optional<ResolvedRect> ResolveRect(const GameObject& object);

// Where the object's pivot sits, in canvas units: an interface element's position on the screen.
std::optional<Vec2> PivotPosition(const GameObject& object);
// Moves the object (through its anchored position) so that its pivot lands on the canvas point.
// False, and nothing changes, for an object that is not below a canvas or whose parents scale to zero.
bool MovePivotTo(GameObject& object, Vec2 canvasPoint);
// A screen point (pixels, origin bottom left) in the object's own space, as ResolvedRect::ToLocal.
// False when the object is not inside a canvas, or is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const GameObject& object, Vec2 screenPoint, Vec2& local);

}  // namespace engine::ui
