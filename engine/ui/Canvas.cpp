/*
 * Forwards to the mapping held by the shared input object, so the canvas geometry changes as soon
 * as the screen size is set there.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"

namespace engine::ui {

Rect Canvas::rootRect() {
  Vec2 size = input().mapping().canvasSize;
  return {0.0f, 0.0f, size.x, size.y};
}

float Canvas::scaleFactor() { return input().mapping().scale; }
Vec2 Canvas::ScreenToCanvas(Vec2 pixels) { return input().mapping().ScreenToCanvas(pixels); }
Vec2 Canvas::CanvasToScreen(Vec2 units) { return input().mapping().CanvasToScreen(units); }

}  // namespace engine::ui
