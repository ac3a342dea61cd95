#pragma once
#include <string_view>

#include "backends/sdl/Fonts.h"
#include "backends/sdl/PngFile.h"
#include "engine/anim/Color.h"

namespace backends::sdl {

// How one line of text is drawn, in output pixels.
struct LineStyle {
  Face face = Face::SansBold;
  int pixelSize = 32;
  engine::Color color = engine::Color::White();
  int outline = 0;  // pixels of outline around every glyph; 0 for none
  engine::Color outlineColor = engine::Color::Black();
};

// One line of text and colour emoji; an empty picture when nothing can be drawn. The picture is one
// line height tall (plus the outline), the colour's alpha is ignored (the caller fades the texture).
RgbaImage RenderLine(FontLibrary& fonts, std::string_view line, const LineStyle& style);

}  // namespace backends::sdl
