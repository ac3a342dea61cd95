#pragma once
#include "engine/core/Transform.h"

namespace engine {

// The interface is laid out for a portrait reference screen and scaled uniformly to fit the real one.
inline constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};
// The tallest canvas: a 9:21 phone. Taller screens show bars at the top and bottom.
inline constexpr float kTallestCanvasHeight = 2520.0f;

// Maps screen pixels (origin bottom left, y up) to canvas units and back.
struct ScreenMapping {
  float scale = 1.0f;                      // screen pixels per canvas unit
  Vec2 offset{};                           // screen pixel position of the canvas origin
  Vec2 canvasSize = kReferenceResolution;  // the canvas rectangle, canvas units

  Vec2 ScreenToCanvas(Vec2 pixels) const { return {(pixels.x - offset.x) / scale, (pixels.y - offset.y) / scale}; }
  Vec2 CanvasToScreen(Vec2 units) const { return {offset.x + units.x * scale, offset.y + units.y * scale}; }
};

// The canvas keeps the reference width. A screen taller than the reference gives it more height (up to
// kTallestCanvasHeight), so a tall phone is used to its edges; a wider screen keeps the reference
// height and shows bars at the sides.
Vec2 CanvasSizeFor(Vec2 screenSize);
// The letterboxed fit of a canvas of the given size into a screen of the given size in pixels.
ScreenMapping FitReference(Vec2 screenSize, Vec2 canvasSize = kReferenceResolution);
// A screen's own canvas, fitted: FitReference(screenSize, CanvasSizeFor(screenSize)).
ScreenMapping MapScreen(Vec2 screenSize);

}  // namespace engine
