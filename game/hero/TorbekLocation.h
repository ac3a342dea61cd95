#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The hero's own list of locations. Member names end the outfit-level keys ("_clothesLvlHouse"),
// so they never change.
enum class TorbekLocation { House = 0, Forest = 1, Gym = 2, Minecraft = 3 };

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::TorbekLocation> {
  static constexpr std::array<std::string_view, 4> names{"House", "Forest", "Gym", "Minecraft"};
};
