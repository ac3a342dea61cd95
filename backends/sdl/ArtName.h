#pragma once
#include <string>
#include <string_view>

namespace backends::sdl {

// Art names are looked up without regard to case.
std::string LowerArtName(std::string_view name);
// Only plain relative names below an art folder: no "..", no absolute paths, no backslashes.
bool IsSafeArtName(std::string_view name);

}  // namespace backends::sdl
