#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips the drawing and the touches of everything below it to its own rectangle (scroll viewports).
class RectMask : public Component {};

}  // namespace engine::ui
