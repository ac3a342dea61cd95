/*
 * Loads the desktop layer from a shared library and keeps the outcome, good or bad, for the whole
 * process. Load takes the first candidate path that is a regular file.
 */
#include "apps/torbek/DesktopLayerFile.h"

#include <dlfcn.h>

#include "apps/torbek/InstalledData.h"
#include "backends/desktop/DesktopLayer.h"

namespace app {
namespace {

struct Loaded {
  backends::DesktopLayer* layer = nullptr;
  std::string error;
};

Loaded Load() {
  std::vector<std::filesystem::path> files = DesktopLayerFiles();
  for (const auto& file : files) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) continue;
    // Local: the layer's SDL symbols stay its own; it finds the engine in the game binary.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A file that exists but does not load ends the search; the next path is tried only when this
    // one is absent.
    if (!handle) return {nullptr, ::dlerror()};
    using Make = backends::DesktopLayer* (*)();
    auto make = reinterpret_cast<Make>(::dlsym(handle, "torbek_desktop_layer"));
    if (!make) return {nullptr, file.string() + " is not the game's desktop layer"};
    return {make(), {}};
  }
  // Names the last place searched; the list is empty when the binary's own path is unknown.
  return {nullptr, "the desktop layer " + (files.empty() ? std::string("torbek-sdl.so") : files.back().string()) +
                       " is missing"};
}

}  // namespace

backends::DesktopLayer* LoadDesktopLayer(std::string& error) {
  static const Loaded loaded = Load();
  error = loaded.error;
  return loaded.layer;
}

}  // namespace app
