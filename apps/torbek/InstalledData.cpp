/*
 * Finds the game's data and its desktop layer from the place of the running binary, read from the
 * /proc/self/exe link. When that link cannot be read, both lookups come back empty.
 */
#include "apps/torbek/InstalledData.h"

namespace app {
namespace {

constexpr const char* kDesktopLayerFile = "torbek-sdl.so";

std::optional<std::filesystem::path> Binary() {
  std::error_code error;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return binary;
}

// The prefix the binary would be installed under (<prefix>/bin/torbek).
std::filesystem::path PrefixOf(const std::filesystem::path& binary) {
  // The first step up drops the file name, then one more goes for each part of the bin folder:
  // with "bin", /opt/t/bin/torbek gives /opt/t.
  std::filesystem::path prefix = binary.parent_path();
  for (const auto& part : std::filesystem::path(TORBEK_INSTALL_BINDIR)) {
    // A trailing slash makes an empty part, which is no folder to climb.
    if (!part.empty()) prefix = prefix.parent_path();
  }
  return prefix;
}

}  // namespace

std::optional<std::filesystem::path> InstalledAssetsDir() {
  auto binary = Binary();
  if (!binary) return std::nullopt;
  std::filesystem::path assets = PrefixOf(*binary) / TORBEK_INSTALL_ASSETSDIR;
  std::error_code error;
  if (!std::filesystem::is_directory(assets / "data", error)) return std::nullopt;
  return assets;
}

std::vector<std::filesystem::path> DesktopLayerFiles() {
  auto binary = Binary();
  if (!binary) return {};
  return {binary->parent_path() / kDesktopLayerFile, PrefixOf(*binary) / TORBEK_INSTALL_LAYERDIR / kDesktopLayerFile};
}

}  // namespace app
