/*
 * Turns a device language code into a game language by exact match, so "pt-BR" would give English.
 */
#include "game/text/Languages.h"

namespace kestrune {

Languages LanguageForDeviceLanguage(std::string_view languageCode) {
  if (languageCode == "pt") return Languages::pt;
  if (languageCode == "ru") return Languages::ru;
  if (languageCode == "es") return Languages::es;
  if (languageCode == "uk") return Languages::ua;
  return Languages::en;
}

}  // namespace kestrune
