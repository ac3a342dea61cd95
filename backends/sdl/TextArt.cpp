/*
 * Draws a line of text mixed with emoji into one picture. RenderLine has the font library split
 * the line into runs, turns each run into its own piece through TextPiece or EmojiPiece, then lays
 * the pieces side by side on a transparent canvas. A piece of width 0 means nothing could be
 * drawn, and the line goes on without it.
 */
#include "backends/sdl/TextArt.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/Raster.h"
#include "backends/sdl/SdlImage.h"

namespace backends::sdl {
namespace {

// Clamps each channel before scaling, so values outside 0 to 1 cannot wrap in a Uint8; 0.5 becomes
// 127.5 and rounds to 128.
SDL_Color Opaque(engine::Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), 255};
}

RgbaImage Rendered(TTF_Font* font, const std::string& text, SDL_Color color) {
  RgbaImage out;
  if (!font || text.empty()) return out;
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color)) {
    out = ImageFromSurface(s);
    SDL_FreeSurface(s);
  }
  return out;
}

// Layers the fill over a separate, larger rendering in the outline colour. If that rendering
// fails, the plain fill is returned.
RgbaImage TextPiece(FontLibrary& fonts, const std::string& text, const LineStyle& style) {
  RgbaImage fill = Rendered(fonts.Font(style.face, style.pixelSize), text, Opaque(style.color));
  if (style.outline <= 0 || fill.width == 0) return fill;
  RgbaImage outlined = Rendered(fonts.Font(style.face, style.pixelSize, style.outline), text, Opaque(style.outlineColor));
  if (outlined.width == 0) return fill;
  // The outlined glyphs reach style.outline pixels further on every side, so the fill is shifted
  // by that much right and down to sit in their middle.
  Composite(outlined, fill, style.outline, style.outline);
  return outlined;
}

RgbaImage EmojiPiece(FontLibrary& fonts, const std::string& text, const LineStyle& style) {
  const RgbaImage* glyph = fonts.EmojiImage(text);
  if (!glyph) return {};
  float scale = static_cast<float>(style.pixelSize) / FontLibrary::kEmojiPixelsPerEm;
  // At least one pixel each way, so a tiny text size cannot round the emoji down to an empty
  // picture.
  int w = std::max(1, static_cast<int>(std::lround(glyph->width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(glyph->height * scale)));
  return Resample(*glyph, w, h);
}

}  // namespace

RgbaImage RenderLine(FontLibrary& fonts, std::string_view line, const LineStyle& style) {
  if (line.empty() || style.pixelSize <= 0) return {};
  std::vector<RgbaImage> pieces;
  std::vector<bool> emoji;
  int width = 0;
  for (const TextRun& run : fonts.SplitRuns(line, style.face)) {
    RgbaImage piece = run.emoji ? EmojiPiece(fonts, run.text, style) : TextPiece(fonts, run.text, style);
    if (piece.width == 0) continue;
    width += piece.width;
    pieces.push_back(std::move(piece));
    emoji.push_back(run.emoji);
  }
  if (pieces.empty()) return {};
  TTF_Font* font = fonts.Font(style.face, style.pixelSize);
  // The outline adds its thickness above and below. Without a font the pixel size stands in for
  // the line height, so a line of emoji alone can still be drawn.
  int height = (font ? TTF_FontHeight(font) : style.pixelSize) + 2 * style.outline;
  // Grows the line to its tallest piece, so no piece is cut off and the centring offset below is
  // not negative.
  for (const RgbaImage& p : pieces) height = std::max(height, p.height);
  RgbaImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  int x = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Text pieces share the font's ascent from the top; emoji sit in the middle of the line.
    int y = emoji[i] ? (height - pieces[i].height) / 2 : 0;
    Composite(out, pieces[i], x, y);
    x += pieces[i].width;
  }
  return out;
}

}  // namespace backends::sdl
