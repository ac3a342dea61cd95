/*
 * Measures text for layout at one fixed reference size and scales the result linearly to the size
 * asked for. TextWidth sums the runs of a text and keeps the unscaled sum in widths_, so one entry
 * serves all sizes. When a font cannot be opened, both measures fall back to the approximate
 * metrics.
 */
#include "backends/sdl/TextMetrics.h"

#include <SDL_ttf.h>

#include <memory>

#include "backends/sdl/Fonts.h"

namespace backends::sdl {

float TextMetrics::LineHeight(const std::string& font, float size) const {
  TTF_Font* f = fonts_.Font(StyleForFont(font).face, kReferenceSize, 0, false);
  if (!f) return engine::ui::ApproximateFontMetrics().LineHeight(font, size);
  // A line skip of 160 at the reference size of 128 gives 40 for size 32.
  return static_cast<float>(TTF_FontLineSkip(f)) * size / kReferenceSize;
}

float TextMetrics::TextWidth(const std::string& font, float size, std::string_view text) const {
  if (text.empty()) return 0.0f;
  Face face = StyleForFont(font).face;
  std::string key;
  key.reserve(text.size() + 1);
  // The face goes in front as a single character, so the same text in two faces gets two entries.
  key += static_cast<char>('0' + static_cast<int>(face));
  key += text;
  if (auto it = widths_.find(key); it != widths_.end()) return it->second * size / kReferenceSize;

  TTF_Font* f = fonts_.Font(face, kReferenceSize, 0, false);
  // Returned without caching, because this width is already for the requested size and not for the
  // reference size.
  if (!f) return engine::ui::ApproximateFontMetrics().TextWidth(font, size, text);
  float width = 0.0f;
  for (const TextRun& run : fonts_.SplitRuns(text, face)) {
    if (run.emoji) {
      if (const RgbaImage* img = fonts_.EmojiImage(run.text)) {
        // Brings the emoji image from its own pixels per em to the reference size, the same ratio
        // EmojiPiece uses for drawing.
        width += static_cast<float>(img->width) * kReferenceSize / FontLibrary::kEmojiPixelsPerEm;
      }
      continue;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) width += static_cast<float>(w);
  }
  // Counters change their text every second; a bound keeps the cache from growing without end.
  if (widths_.size() > 20000) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width * size / kReferenceSize;
}

std::shared_ptr<const engine::ui::FontMetrics> MakeFontMetrics() {
  FontLibrary& fonts = FontLibrary::Shared();
  if (!fonts.hasText()) return nullptr;
  return std::make_shared<TextMetrics>(fonts);
}

bool InstallFontMetrics() {
  auto metrics = MakeFontMetrics();
  if (!metrics) return false;
  engine::ui::SetFontMetrics(std::move(metrics));
  return true;
}

}  // namespace backends::sdl
