/*
 * Picks the culture name at start-up, taking the command-line value first, then the locale
 * environment variables, then en-US, and installs the result.
 */
#include "engine/culture/CultureSetup.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"

namespace engine {

std::string CultureNameFromPosixLocale(std::string_view value) {
  // language[_territory][.codeset][@modifier]
  value = value.substr(0, value.find_first_of(".@"));
  // Tested after the suffix is cut, so "C.UTF-8" also counts as naming no culture.
  if (value.empty() || value == "C" || value == "POSIX") return {};
  std::string name(value);
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

std::string DeviceCultureName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name = CultureNameFromPosixLocale(value);
    // The first non-empty variable decides even when it names no culture: LC_ALL=C gives en-US
    // although LANG holds uk_UA.
    return name.empty() ? "en-US" : name;
  }
  return "en-US";
}

std::optional<std::string> CultureFlagValue(int argc, const char* const* argv) {
  constexpr std::string_view flag = "--culture";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == flag && i + 1 < argc) return std::string(argv[i + 1]);
    // The '=' test keeps a longer option such as --cultures from matching; a bare "--culture="
    // yields an empty text, which SetupCulture treats as no value.
    if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
      return std::string(arg.substr(flag.size() + 1));
    }
  }
  return std::nullopt;
}

std::string SetupCulture(std::optional<std::string> flagValue) {
  std::string name = flagValue && !flagValue->empty() ? *flagValue : DeviceCultureName();
  SetCulture(CreateCulture(name));
  log::Info("Culture: " + culture().Name());
  return culture().Name();
}

}  // namespace engine
