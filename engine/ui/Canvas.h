#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace engine::ui {

// The root of an interface tree. Its rectangle is 1080 canvas units wide and, on a screen taller than
// the reference 1080 x 1920, as tall as the screen's shape asks (see engine::CanvasSizeFor); the origin
// is at the bottom left, and it is fitted to the real screen with letterboxing. Canvases draw in
// ascending sortingOrder (equal orders: the active scene's first, then the persistent scene's), above
// the world sprites. A canvas inside another canvas's tree is laid out as a plain node of it.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  static constexpr Vec2 referenceResolution = kReferenceResolution;
  // The current screen's canvas rectangle.
  static Rect rootRect();
  // Screen pixels per canvas unit, for the current screen size.
  static float scaleFactor();
  static Vec2 ScreenToCanvas(Vec2 pixels);
  static Vec2 CanvasToScreen(Vec2 units);
};

}  // namespace engine::ui
