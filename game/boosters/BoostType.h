#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The boosters. Member names are written into preference keys, so they never change.
enum class BoostType { EnergyBooster = 0, TapIncomeBooster3x = 1, PassiveIncomeBooster3x = 2, PassiveAndTapIncome30x = 3 };

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::BoostType> {
  static constexpr std::array<std::string_view, 4> names{"EnergyBooster", "TapIncomeBooster3x",
                                                         "PassiveIncomeBooster3x", "PassiveAndTapIncome30x"};
};
