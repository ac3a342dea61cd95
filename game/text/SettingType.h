#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The settings popup's switches; saved settings are keyed by the member names.
enum class SettingType { Vibration = 0, Music = 1, Sounds = 2, Language = 3 };

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::SettingType> {
  static constexpr std::array<std::string_view, 4> names{"Vibration", "Music", "Sounds", "Language"};
};
