#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

float Text::LayoutWidth() const {
  if (auto r = ResolveRect(gameObject())) return r->layout.width;
  return gameObject().rect().sizeDelta.x;
}

std::vector<std::string> Text::Lines() const {
  return WrapText(text, font, fontSize, wrap ? LayoutWidth() : 0.0f, fontMetrics());
}

float Text::lineHeight() const { return fontMetrics().LineHeight(font, fontSize) * lineSpacing; }

float Text::preferredHeight() const { return static_cast<float>(Lines().size()) * lineHeight(); }

float Text::preferredWidth() const {
  float widest = 0.0f;
  for (const std::string& line : WrapText(text, font, fontSize, 0.0f, fontMetrics())) {
    widest = std::max(widest, fontMetrics().TextWidth(font, fontSize, line));
  }
  return widest;
}

}  // namespace engine::ui
