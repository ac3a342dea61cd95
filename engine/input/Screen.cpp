#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

ScreenMapping FitReference(Vec2 screenSize, Vec2 reference) {
  ScreenMapping m;
  if (screenSize.x <= 0 || screenSize.y <= 0 || reference.x <= 0 || reference.y <= 0) return m;
  m.scale = std::min(screenSize.x / reference.x, screenSize.y / reference.y);
  m.offset = {(screenSize.x - reference.x * m.scale) * 0.5f, (screenSize.y - reference.y * m.scale) * 0.5f};
  return m;
}

}  // namespace engine
