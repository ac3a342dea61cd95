#pragma once
#include "engine/core/Transform.h"

namespace engine {

// The interface is laid out for a portrait reference screen and scaled uniformly to fit the real one,
// with bars on the sides or at the top and bottom when the aspect differs.
inline constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

// Maps screen pixels (origin bottom left, y up) to canvas units and back.
struct ScreenMapping {
  float scale = 1.0f;  // screen pixels per canvas unit
  Vec2 offset{};       // screen pixel position of the canvas origin

  Vec2 ScreenToCanvas(Vec2 pixels) const { return {(pixels.x - offset.x) / scale, (pixels.y - offset.y) / scale}; }
  Vec2 CanvasToScreen(Vec2 units) const { return {offset.x + units.x * scale, offset.y + units.y * scale}; }
};

// The letterboxed fit of the reference resolution into a screen of the given size in pixels.
ScreenMapping FitReference(Vec2 screenSize, Vec2 reference = kReferenceResolution);

}  // namespace engine
