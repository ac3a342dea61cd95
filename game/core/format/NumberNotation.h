#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// How coin amounts past a thousand are written: with letters ("3.9K", "390.0B", "1.2aa") or in
// scientific form ("3.9e3", "3.9e11"). Saved under "numberNotation" as its number.
enum class NumberNotation { Letters = 0, Scientific = 1 };

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::NumberNotation> {
  static constexpr std::array<std::string_view, 2> names{"Letters", "Scientific"};
};
