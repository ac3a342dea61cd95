#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/FontMetrics.h"

namespace backends::sdl {

class FontLibrary;

// Measures texts with the fonts the renderer draws them in: unhinted at a reference size and scaled, so a
// layout in canvas units is the same at every window size. Main thread only.
class TextMetrics final : public engine::ui::FontMetrics {
 public:
  explicit TextMetrics(FontLibrary& fonts) : fonts_(fonts) {}

  float LineHeight(const std::string& font, float size) const override;
  float TextWidth(const std::string& font, float size, std::string_view text) const override;

  // The pixel size at which the fonts are measured.
  static constexpr int kReferenceSize = 128;

 private:
  FontLibrary& fonts_;
  mutable std::unordered_map<std::string, float> widths_;  // face + text -> width at the reference size
};

// TextMetrics over the shared fonts; nullptr when they cannot be opened.
std::shared_ptr<const engine::ui::FontMetrics> MakeFontMetrics();

// Installs TextMetrics for the whole program when the fonts can be opened; true when it did. Layout then
// matches the drawing; without it texts are laid out with the approximate measure.
bool InstallFontMetrics();

}  // namespace backends::sdl
