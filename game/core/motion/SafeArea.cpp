/*
 * Keeps one optional rectangle for the whole process; while it is empty, each call builds the full
 * screen from the current input size. Setting an empty optional goes back to that.
 */
#include "game/core/motion/SafeArea.h"

#include "engine/core/StaticState.h"
#include "engine/input/Input.h"

namespace kestrune::hc_kestrune_core {
namespace {

std::optional<engine::Rect>& Stored() {
  static std::optional<engine::Rect> area = [] {
    engine::RegisterStaticReset([] { Stored().reset(); });
    return std::optional<engine::Rect>{};
  }();
  return area;
}

}  // namespace

engine::Rect ScreenSafeArea() {
  if (Stored()) return *Stored();
  engine::Vec2 size = engine::input().screenSize();
  return {0.0f, 0.0f, size.x, size.y};
}

void SetScreenSafeArea(std::optional<engine::Rect> area) { Stored() = area; }

}  // namespace kestrune::hc_kestrune_core
