#pragma once
// Minimal form until the boosters land: only the events the income and energy components listen to.
#include "engine/core/Event.h"

namespace kestrune {

class Booster {
 public:
  static inline engine::StaticEvent<int, bool> OnPassiveIncomeBoostActivated;
  static inline engine::StaticEvent<int, bool> OnTapIncomeBoostActivated;
  static inline engine::StaticEvent<bool> OnEnergyBoostActivated;
};

}  // namespace kestrune
