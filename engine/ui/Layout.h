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
};

// The root of a canvas tree: the reference rectangle, unscaled.
ResolvedRect CanvasRoot();
// An object with transform `rt` laid out under `parent`.
ResolvedRect ResolveChild(const ResolvedRect& parent, const RectTransform& rt);

// The outermost enabled canvas above the object (or on it), if any.
Canvas* CanvasOf(const GameObject& object);
// The object's rectangle; absent when it is not inside a canvas.
std::optional<ResolvedRect> ResolveRect(const GameObject& object);

}  // namespace engine::ui
