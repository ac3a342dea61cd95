#pragma once
#include "engine/core/Component.h"

namespace kestrune {

// Marks a place in the interface; no behaviour.
class MousePos : public engine::Component {};

}  // namespace kestrune
