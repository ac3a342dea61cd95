/*
 * Chooses a canvas size from the screen's shape, then fits it at one uniform scale, centred.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

Vec2 CanvasSizeFor(Vec2 screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return kReferenceResolution;
  // 1440 x 3200 gives 1080 * 3200 / 1440 = 2400; 1920 x 1080 gives 607.5, which is raised to 1920.
  float height = kReferenceResolution.x * screenSize.y / screenSize.x;
  return {kReferenceResolution.x, std::clamp(height, kReferenceResolution.y, kTallestCanvasHeight)};
}

ScreenMapping FitReference(Vec2 screenSize, Vec2 canvasSize) {
  ScreenMapping m;
  if (screenSize.x <= 0 || screenSize.y <= 0 || canvasSize.x <= 0 || canvasSize.y <= 0) return m;
  m.canvasSize = canvasSize;
  m.scale = std::min(screenSize.x / canvasSize.x, screenSize.y / canvasSize.y);
  // Half the leftover goes on each side.
  m.offset = {(screenSize.x - canvasSize.x * m.scale) * 0.5f, (screenSize.y - canvasSize.y * m.scale) * 0.5f};
  return m;
}

ScreenMapping MapScreen(Vec2 screenSize) { return FitReference(screenSize, CanvasSizeFor(screenSize)); }

}  // namespace engine
