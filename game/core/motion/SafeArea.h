#pragma once
#include <optional>

#include "engine/core/Transform.h"

namespace kestrune::hc_kestrune_core {

// The part of the screen, in pixels (origin bottom left), that no notch or rounded corner covers.
// The platform layer sets it where it knows one; otherwise it is the whole screen.
engine::Rect ScreenSafeArea();
void SetScreenSafeArea(std::optional<engine::Rect> area);

}  // namespace kestrune::hc_kestrune_core
