#pragma once
// Minimal form until the hard-currency improvements land: the enumeration and the event.
#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/EnumNames.h"

namespace kestrune {

enum class HardValueImprovementsType {
  IncreasePassiveIncome = 0,
  IncreaseTapIncome = 1,
  IncreaseSoftValueGifts = 2,
  IncreaseBoostModeTime = 3,
  IncreaseSoftValueFromRewards = 4,
  IncreaseEnergyRestore = 5,
  IncreaseEnergyAmount = 6,
  IncreaseSoftValueFromQuests = 7,
  IncreasePercentForBoostMode = 8,
};

class HardValueUpgrades {
 public:
  // A level was bought; percent is the improvement's amount per level.
  static inline engine::StaticEvent<HardValueImprovementsType, int> OnLevelUpgraded;
};

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::HardValueImprovementsType> {
  static constexpr std::array<std::string_view, 9> names{
      "IncreasePassiveIncome",        "IncreaseTapIncome",     "IncreaseSoftValueGifts",
      "IncreaseBoostModeTime",        "IncreaseSoftValueFromRewards", "IncreaseEnergyRestore",
      "IncreaseEnergyAmount",         "IncreaseSoftValueFromQuests",  "IncreasePercentForBoostMode"};
};
