#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The member names are also the labels of the language button.
enum class Languages { en = 0, ua = 1, ru = 2, es = 3, pt = 4 };

// A device language (ISO 639 code, as "uk") to the game's language: Ukrainian, Russian, Spanish and
// Portuguese have their own, every other language is English.
Languages LanguageForDeviceLanguage(std::string_view languageCode);

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::Languages> {
  static constexpr std::array<std::string_view, 5> names{"en", "ua", "ru", "es", "pt"};
};
