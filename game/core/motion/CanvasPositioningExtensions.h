#pragma once
#include "engine/core/Transform.h"

namespace engine::ui {
class Camera;
class Canvas;
}  // namespace engine::ui

// Placement of interface elements over points given in other spaces. Results are canvas units
// relative to the centre of the canvas rectangle.
namespace kestrune::hc_kestrune_core::CanvasPositioningExtensions {

// Viewport points run 0..1 over the canvas, origin bottom left.
engine::Vec2 ViewportToCanvasPosition(const engine::ui::Canvas& canvas, engine::Vec2 viewport);
// Screen points are pixels, origin bottom left.
engine::Vec2 ScreenToCanvasPosition(const engine::ui::Canvas& canvas, engine::Vec2 screen);
// Through the given camera, or the main camera when none is given; (0, 0) with an error logged when
// there is no camera at all.
engine::Vec2 WorldToCanvasPosition(const engine::ui::Canvas& canvas, engine::Vec2 world,
                                   const engine::ui::Camera* camera = nullptr);

// True when bit `layer` is set in `mask`. Scene objects carry no layer of their own here; callers
// pass the layer number they assign.
bool IsInLayerMask(int layer, int mask);

}  // namespace kestrune::hc_kestrune_core::CanvasPositioningExtensions
