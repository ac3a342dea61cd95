/*
 * Chooses between the desktop layer's fonts and approximate measures, once per object.
 */
#include "apps/torbek/FontMetricsOnDemand.h"

#include "apps/torbek/DesktopLayerFile.h"
#include "backends/desktop/DesktopLayer.h"
#include "engine/core/Log.h"

namespace app {

const engine::ui::FontMetrics& FontMetricsOnDemand::Real() const {
  if (!asked_) {
    // Set before the attempt, so a failed load is logged once and not retried at each measure.
    asked_ = true;
    std::string error;
    if (backends::DesktopLayer* layer = LoadDesktopLayer(error)) fonts_ = layer->FontMetrics();
    if (!fonts_) engine::log::Warning("Text is laid out with approximate measures: " +
                                      (error.empty() ? std::string("the fonts cannot be opened") : error));
  }
  return fonts_ ? *fonts_ : approximate_;
}

}  // namespace app
