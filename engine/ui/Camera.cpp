/*
 * Converts points between world, viewport and screen space. Each conversion reads the camera's
 * position and the canvas size afresh, so results follow a moved camera or resized screen at once.
 * Screen conversions pass through canvas units and then the viewport.
 */
#include "engine/ui/Camera.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldPose.h"

namespace engine::ui {

Camera* Camera::main() {
  World* w = World::current();
  return w ? main(*w) : nullptr;
}

Camera* Camera::main(World& world) { return world.FindObjectOfType<Camera>(); }

Vec2 Camera::position() const { return ResolveWorldPose(gameObject()).position; }

float Camera::aspect() const {
  Rect root = Canvas::rootRect();
  return root.width / root.height;
}

// With size 5, a 2400-unit-tall canvas shows 10 * 2400 / 1920 = 12.5 units; times the aspect 1080
// / 2400 that is 5.625 wide, the same as on the reference screen.
float Camera::viewHeight() const { return orthographicSize * 2.0f * Canvas::rootRect().height / Canvas::referenceResolution.y; }

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  Vec2 c = position();
  float h = viewHeight();
  float w = h * aspect();
  return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
  Vec2 c = position();
  float h = viewHeight();
  float w = h * aspect();
  return {c.x + (v.x - 0.5f) * w, c.y + (v.y - 0.5f) * h};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 v = WorldToViewportPoint(world);
  Rect root = Canvas::rootRect();
  return Canvas::CanvasToScreen({v.x * root.width, v.y * root.height});
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 c = Canvas::ScreenToCanvas(screen);
  Rect root = Canvas::rootRect();
  return ViewportToWorldPoint({c.x / root.width, c.y / root.height});
}

}  // namespace engine::ui
