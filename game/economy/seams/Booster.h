#pragma once
// Minimal form until the boosters land: only the events the income and energy components listen to.
#include "engine/core/Event.h"
#include "game/boosters/BoostType.h"

namespace kestrune {

class Booster {
 public:
  // Every start (true) and end (false) of a booster; the music controller follows the combined one.
  static inline engine::StaticEvent<BoostType, bool> OnBoostActivated;
  static inline engine::StaticEvent<int, bool> OnPassiveIncomeBoostActivated;
  static inline engine::StaticEvent<int, bool> OnTapIncomeBoostActivated;
  static inline engine::StaticEvent<bool> OnEnergyBoostActivated;
};

}  // namespace kestrune
