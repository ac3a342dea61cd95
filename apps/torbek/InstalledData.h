#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace app {

// The designer data installed beside this binary (<prefix>/bin/torbek reads <prefix>/share/torbek/assets),
// or nothing when the binary runs from its build folder and reads the source tree.
std::optional<std::filesystem::path> InstalledAssetsDir();

// Where the desktop layer's file is looked for: beside the binary (a build folder), then in the installed
// library folder (<prefix>/lib/torbek).
std::vector<std::filesystem::path> DesktopLayerFiles();

}  // namespace app
