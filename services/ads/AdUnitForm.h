#pragma once
#include <string_view>

namespace ads_mediation {

// The SDK key: 86 letters, digits or underscores.
bool IsWellFormedSdkKey(std::string_view key);
// An ad-unit identifier: 16 lower-case hexadecimal characters.
bool IsWellFormedAdUnitId(std::string_view id);

}  // namespace ads_mediation
