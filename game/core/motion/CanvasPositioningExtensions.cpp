/*
 * Converts points from screen or world space into canvas positions by way of viewport coordinates.
 * ViewportToCanvasPosition does the last step for both, so their results share one origin and one
 * unit. A separate bit test for layer masks sits beside them.
 */
#include "game/core/motion/CanvasPositioningExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace kestrune::hc_kestrune_core::CanvasPositioningExtensions {
namespace {

engine::Vec2 CanvasSize(const engine::ui::Canvas& canvas) {
  // When the canvas has no resolved rectangle, the root rectangle supplies the size.
  if (auto resolved = engine::ui::ResolveRect(canvas.gameObject())) return {resolved->rect.width, resolved->rect.height};
  engine::Rect root = engine::ui::Canvas::rootRect();
  return {root.width, root.height};
}

}  // namespace

engine::Vec2 ViewportToCanvasPosition(const engine::ui::Canvas& canvas, engine::Vec2 viewport) {
  engine::Vec2 size = CanvasSize(canvas);
  // Subtracting 0.5 moves the origin to the centre: on a canvas 800 wide, x = 0.75 gives 200.
  return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

engine::Vec2 ScreenToCanvasPosition(const engine::ui::Canvas& canvas, engine::Vec2 screen) {
  engine::Vec2 pixels = engine::input().screenSize();
  return ViewportToCanvasPosition(canvas, {screen.x / pixels.x, screen.y / pixels.y});
}

engine::Vec2 WorldToCanvasPosition(const engine::ui::Canvas& canvas, engine::Vec2 world,
                                   const engine::ui::Camera* camera) {
  if (!camera) camera = engine::ui::Camera::main();
  if (!camera) {
    engine::log::Error("WorldToCanvasPosition: no camera to project through");
    return {};
  }
  return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}

bool IsInLayerMask(int layer, int mask) {
  // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such layers are
  // refused first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

}  // namespace kestrune::hc_kestrune_core::CanvasPositioningExtensions
