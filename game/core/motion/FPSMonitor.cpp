/*
 * Each update closes a tenth of the gap to the latest frame time.
 */
#include "game/core/motion/FPSMonitor.h"

#include "engine/core/Time.h"

namespace kestrune::hc_kestrune_core {

void FPSMonitor::Update() { _deltaTime += (time().unscaledDeltaTime - _deltaTime) * 0.1f; }

}  // namespace kestrune::hc_kestrune_core
