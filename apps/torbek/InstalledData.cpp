#include "apps/torbek/InstalledData.h"

namespace app {

std::optional<std::filesystem::path> InstalledAssetsDir() {
  std::error_code error;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  std::filesystem::path prefix = binary.parent_path();
  for (const auto& part : std::filesystem::path(TORBEK_INSTALL_BINDIR)) {
    if (!part.empty()) prefix = prefix.parent_path();
  }
  std::filesystem::path assets = prefix / TORBEK_INSTALL_ASSETSDIR;
  if (!std::filesystem::is_directory(assets / "data", error)) return std::nullopt;
  return assets;
}

}  // namespace app
