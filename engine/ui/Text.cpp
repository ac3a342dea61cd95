/*
 * Measures and wraps text for layout under a global text scale. shownSize picks the size by trying
 * enlarged sizes with Fits and caches the answer; Lines and the height queries build on it, so
 * they agree on one size.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {

float& Scale() {
  static float scale = [] {
    // The inner Scale call runs only at reset time, after the static has been initialised, so it
    // does not re-enter the initialisation.
    RegisterStaticReset([] { Scale() = 1.0f; });
    return 1.0f;
  }();
  return scale;
}

}  // namespace

void SetTextScale(float scale) { Scale() = std::clamp(scale, 0.5f, 3.0f); }
float TextScale() { return Scale(); }

float Text::LayoutWidth() const {
  if (auto r = ResolveRect(gameObject())) return r->layout.width;
  return gameObject().rect().sizeDelta.x;
}

// A width or height of zero or less sets no limit that way, and half a unit of slack absorbs
// rounding. Widths are checked even after wrapping, since a line may still come out too wide.
bool Text::Fits(float size, float width, float height) const {
  const FontMetrics& metrics = fontMetrics();
  std::vector<std::string> lines = WrapText(text, font, size, wrap ? width : 0.0f, metrics);
  if (height > 0.0f && static_cast<float>(lines.size()) * metrics.LineHeight(font, size) * lineSpacing > height + 0.5f) {
    return false;
  }
  if (width <= 0.0f) return true;
  for (const std::string& line : lines) {
    if (metrics.TextWidth(font, size, line) > width + 0.5f) return false;
  }
  return true;
}

// With fontSize 40 and scale 1.5 the tries run 60, 57, 54.15 and so on, ending at 40 at the
// latest. Scales up to 1 leave fontSize as it is.
float Text::shownSize() const {
  float scale = TextScale();
  if (scale <= 1.0f || text.empty()) return fontSize;
  float width = 0.0f, height = 0.0f;
  if (auto r = ResolveRect(gameObject())) {
    width = r->layout.width;
    height = r->layout.height;
  } else {
    width = gameObject().rect().sizeDelta.x;
    height = gameObject().rect().sizeDelta.y;
  }
  // A size of 0 marks an empty cache. Any new input to the fit must join this comparison and the
  // store below, or a stale size is returned.
  Fitted& f = fitted_;
  if (f.size > 0.0f && f.fontSize == fontSize && f.scale == scale && f.width == width && f.height == height &&
      f.lineSpacing == lineSpacing && f.wrap == wrap && f.text == text && f.font == font) {
    return f.size;
  }
  // Down from the larger size in small steps to the first that fits, or to the plain size.
  float size = fontSize * scale;
  while (size > fontSize && !Fits(size, width, height)) size = std::max(fontSize, size * 0.95f);
  f = {text, font, fontSize, scale, width, height, lineSpacing, wrap, size};
  return size;
}

std::vector<std::string> Text::Lines() const {
  return WrapText(text, font, shownSize(), wrap ? LayoutWidth() : 0.0f, fontMetrics());
}

float Text::lineHeight() const { return fontMetrics().LineHeight(font, shownSize()) * lineSpacing; }

float Text::preferredHeight() const { return static_cast<float>(Lines().size()) * lineHeight(); }

// Uses the unfitted size because shownSize depends on the current rectangle, which this width must
// not.
float Text::preferredWidth() const {
  float size = fontSize * TextScale(), widest = 0.0f;
  for (const std::string& line : WrapText(text, font, size, 0.0f, fontMetrics())) {
    widest = std::max(widest, fontMetrics().TextWidth(font, size, line));
  }
  return widest;
}

}  // namespace engine::ui
