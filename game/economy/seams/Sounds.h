#pragma once
// Stand-in until the audio manager lands; kept in the seams namespace so it never meets the real one.
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune::seams {

enum class Sounds {
  ClickSound = 0,
  UpgradeSound = 1,
  MoneyHoldSound = 2,
  MoneyGetSound = 3,
  FollowersSound = 4,
  BonusSound = 5,
  UpgradeObjectSound = 6,
  PopupSound = 7,
  BlockSound = 8,
  NotEnoughMoneySound = 9,
  LogoSound = 10,
  BuildingSound = 11,
};

}  // namespace kestrune::seams

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::seams::Sounds> {
  static constexpr std::array<std::string_view, 12> names{
      "ClickSound", "UpgradeSound", "MoneyHoldSound", "MoneyGetSound", "FollowersSound", "BonusSound",
      "UpgradeObjectSound", "PopupSound", "BlockSound", "NotEnoughMoneySound", "LogoSound", "BuildingSound"};
};
