/*
 * Lists the improvement types and, in the same order, their names as text.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The hard-currency improvements. Member names are written into preference keys, so they never change.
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

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::HardValueImprovementsType> {
  // Position follows the enumerator value: index 3 holds the name of IncreaseBoostModeTime, which
  // is 3. A new type needs its name at the matching place and a larger size, or the spare entry is
  // an empty view.
  static constexpr std::array<std::string_view, 9> names{
      "IncreasePassiveIncome",        "IncreaseTapIncome",     "IncreaseSoftValueGifts",
      "IncreaseBoostModeTime",        "IncreaseSoftValueFromRewards", "IncreaseEnergyRestore",
      "IncreaseEnergyAmount",         "IncreaseSoftValueFromQuests",  "IncreasePercentForBoostMode"};
};
