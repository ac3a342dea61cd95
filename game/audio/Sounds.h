#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

// The sound effects any part of the game asks for by name. Values are fixed: designer rows and
// saved data refer to them.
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

// The music themes; the saved current theme is one of these values.
enum class MusicTheme { MainTheme = 0, BoostTheme = 1, MainTheme_02 = 2 };

template <>
struct kestrune::hc_kestrune_core::EnumTraits<Sounds> {
  static constexpr std::array<std::string_view, 12> names{
      "ClickSound", "UpgradeSound", "MoneyHoldSound", "MoneyGetSound", "FollowersSound", "BonusSound",
      "UpgradeObjectSound", "PopupSound", "BlockSound", "NotEnoughMoneySound", "LogoSound", "BuildingSound"};
};

template <>
struct kestrune::hc_kestrune_core::EnumTraits<MusicTheme> {
  static constexpr std::array<std::string_view, 3> names{"MainTheme", "BoostTheme", "MainTheme_02"};
};
