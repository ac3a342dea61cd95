#pragma once
#include <filesystem>
#include <string>

#include "backends/sdl/PngFile.h"

namespace engine {
class World;
}

namespace backends::sdl {

struct ScreenshotResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Draws the world's current frame with the software renderer at width x height pixels and writes it
// as a PNG. Needs no display and no window (it works in headless runs); the world is only read.
ScreenshotResult SaveScreenshot(engine::World& world, const std::filesystem::path& file, int width = 540,
                                int height = 960);
// The same picture in memory.
ScreenshotResult RenderFrame(engine::World& world, int width, int height, RgbaImage& out);

// Where PNGs that replace drawn art are looked for (see ArtBook); empty: drawn art only.
void SetArtFolder(std::filesystem::path folder);

}  // namespace backends::sdl
