#pragma once
#include <memory>

#include "engine/ui/FontMetrics.h"

namespace app {

// Measures text with the real fonts, loading the desktop layer at the first measure: a headless run lays
// out exactly as the window does, and one that lays out no text never loads the layer. Main thread only.
class FontMetricsOnDemand final : public engine::ui::FontMetrics {
 public:
  float LineHeight(const std::string& font, float size) const override { return Real().LineHeight(font, size); }
  float TextWidth(const std::string& font, float size, std::string_view text) const override {
    return Real().TextWidth(font, size, text);
  }

 private:
  const engine::ui::FontMetrics& Real() const;

  mutable bool asked_ = false;
  mutable std::shared_ptr<const engine::ui::FontMetrics> fonts_;
  engine::ui::ApproximateFontMetrics approximate_;
};

}  // namespace app
