#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune::level_map {

// The game's locations. Member names are part of preference keys ("House_number"), so they never change.
enum class Locations { None = 0, House = 1, Forest = 2, Gym = 3, Minecraft = 4 };

}  // namespace kestrune::level_map

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::level_map::Locations> {
  static constexpr std::array<std::string_view, 5> names{"None", "House", "Forest", "Gym", "Minecraft"};
};
