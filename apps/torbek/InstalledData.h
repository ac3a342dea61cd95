#pragma once
#include <filesystem>
#include <optional>

namespace app {

// The designer data installed beside this binary (<prefix>/bin/torbek reads <prefix>/share/torbek/assets),
// or nothing when the binary runs from its build folder and reads the source tree.
std::optional<std::filesystem::path> InstalledAssetsDir();

}  // namespace app
