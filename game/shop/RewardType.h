#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// What a reward bubble offers. RandomBooster is only the notice's kind for a notice that pays nothing.
enum class RewardType {
  HardValue = 0,
  SoftValue = 1,
  SoftValueGift = 2,
  RandomBooster = 3,
  PassiveIncome2x = 4,
  TapIncome2x = 5,
  TapIncomeAndPassiveIncome10x = 6,
};

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::RewardType> {
  static constexpr std::array<std::string_view, 7> names{"HardValue",       "SoftValue",   "SoftValueGift",
                                                         "RandomBooster",   "PassiveIncome2x", "TapIncome2x",
                                                         "TapIncomeAndPassiveIncome10x"};
};
