#pragma once
// Minimal form until the haptics service lands: pulses are announced, no device vibrates.
#include "engine/core/Event.h"

namespace kestrune::seams {

struct Haptics {
  static void LightImpact() { OnLightImpact.Raise(); }
  static void StopContinuous() { OnStopContinuous.Raise(); }

  static inline engine::StaticEvent<> OnLightImpact;
  static inline engine::StaticEvent<> OnStopContinuous;
};

}  // namespace kestrune::seams
