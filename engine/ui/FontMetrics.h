#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Measures text for layout. The default is an approximation; the SDL backend installs one that
// measures the real fonts, so preferred heights match what is drawn.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float LineHeight(const std::string& font, float size) const = 0;
  virtual float TextWidth(const std::string& font, float size, std::string_view text) const = 0;
};

// Line height 1.2 x size, every character 0.55 x size wide.
class ApproximateFontMetrics final : public FontMetrics {
 public:
  float LineHeight(const std::string& font, float size) const override;
  float TextWidth(const std::string& font, float size, std::string_view text) const override;
};

const FontMetrics& fontMetrics();
// Installs the measurer for the whole program; nullptr brings back the approximation.
void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);

// Breaks UTF-8 text into lines no wider than `width` (no limit when width <= 0): at '\n', between
// words, and inside a word that cannot fit on a line of its own. Empty text has no lines.
std::vector<std::string> WrapText(std::string_view text, const std::string& font, float size, float width,
                                  const FontMetrics& metrics);

}  // namespace engine::ui
