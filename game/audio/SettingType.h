#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The switches of the settings popup. Member names are part of the saved keys.
enum class SettingType { Vibration = 0, Music = 1, Sounds = 2, Language = 3, ReducedMotion = 4, LargerText = 5 };

// The key a switch saves its state under: the member name followed by "_setting".
std::string SettingKey(SettingType type);
// Whether a switch starts on: all do but "reduced motion" and "larger text".
bool SettingDefault(SettingType type);
// The saved state of a switch (its default unless the player changed it).
bool SavedSettingIsOn(SettingType type);

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::SettingType> {
  static constexpr std::array<std::string_view, 6> names{"Vibration", "Music", "Sounds", "Language", "ReducedMotion",
                                                         "LargerText"};
};
