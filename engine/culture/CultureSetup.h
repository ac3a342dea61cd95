#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "uk_UA.UTF-8", "ru_RU@euro" or "es" to a BCP 47 name ("uk-UA", "ru-RU", "es"); empty for "C",
// "POSIX" and an empty value, which name no culture.
std::string CultureNameFromPosixLocale(std::string_view value);

// The device's culture from LC_ALL, LC_MESSAGES and LANG, the first one set winning; en-US when it
// names no culture.
std::string DeviceCultureName();

// The value of "--culture xx-YY" or "--culture=xx-YY" among the arguments.
std::optional<std::string> CultureFlagValue(int argc, const char* const* argv);

// Start-up: installs the culture named by the --culture value, or the device's when there is none
// (nothing or an empty text), and answers the name installed. A name ICU does not know gives en-US.
std::string SetupCulture(std::optional<std::string> flagValue);

}  // namespace engine
