#include "game/effects/MousePosition.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Layout.h"

namespace {

// Six significant digits, which hide the rounding of the screen-to-canvas conversion, and a point
// whatever the culture: the line is for developers comparing it with the layout's numbers.
std::string FloatText(float value) {
  char buffer[32];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string MousePosition::LogLine(engine::Vec2 normalized) {
  return "Mouse position on canvas: " + FloatText(normalized.x) + ", " + FloatText(normalized.y);
}

void MousePosition::Update() {
  engine::GameObject* target = canvasRect.get();
  if (!target) return;
  auto resolved = engine::ui::ResolveRect(*target);
  engine::Vec2 local{};
  if (!resolved || !engine::ui::ScreenPointToLocalPointInRectangle(*target, engine::input().mousePosition(), local)) {
    return;
  }
  const engine::Rect box = resolved->LocalRect();
  if (box.width == 0.0f || box.height == 0.0f) return;
  engine::log::Info(LogLine({(local.x - box.x) / box.width, (local.y - box.y) / box.height}));
}
