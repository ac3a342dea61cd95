#pragma once
#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A named picture (the renderer draws art from the name), tinted by the colour, optionally filled.
class Image : public Graphic {
 public:
  std::string sprite;  // empty: a plain rectangle in the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  float cornerRadius = 0.0f;  // canvas units; rounded panels

  float clampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }
};

}  // namespace engine::ui
