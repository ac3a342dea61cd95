#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

// Developer helper: logs where the pointer is over `canvasRect` every frame, as fractions of the
// rectangle (0 at its left and bottom edges, 1 at its right and top edges; outside it they run past).
class MousePosition : public engine::Component {
 public:
  engine::Handle<engine::GameObject> canvasRect;  // designer

  void Update() override;

  // The log line for a point given as fractions of the rectangle.
  static std::string LogLine(engine::Vec2 normalized);
};
