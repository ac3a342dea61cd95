#pragma once
#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class World;
}

namespace engine::ui {

// An orthographic view of the world sprites, centred on its object's world position. It fills the
// same letterboxed area as the canvases, so world and interface stay lined up on any screen.
class Camera : public Component {
 public:
  // Half the visible height on the reference screen, world units. A taller canvas shows more above and
  // below at the same size per unit, so the width seen never changes.
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Black();

  // The first active camera of the world (the running one when none is given), or nullptr.
  static Camera* main();
  static Camera* main(World& world);

  Vec2 position() const;
  float aspect() const;
  // The visible height on the current screen, world units.
  float viewHeight() const;
  // Viewport: 0..1 over the letterboxed area, origin bottom left.
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  // Screen: pixels, origin bottom left, as engine::input().mousePosition().
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
};

}  // namespace engine::ui
