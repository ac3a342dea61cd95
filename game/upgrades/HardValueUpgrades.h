#pragma once
#include "engine/core/Event.h"
#include "game/upgrades/HardValueImprovementsType.h"

namespace kestrune {

class HardValueUpgrades {
 public:
  // A level was bought; percent is the improvement's amount per level.
  static inline engine::StaticEvent<HardValueImprovementsType, int> OnLevelUpgraded;
};

}  // namespace kestrune
