#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/PngFile.h"

namespace backends::sdl {

// Pictures kept as SVG files in one folder, rasterized by SDL_image at the size they are drawn.
// A sprite name maps to a file by its lower-cased path: "prop/Camera/2" -> <folder>/prop/camera/2.svg.
// Files are read once and kept as text; a missing file is remembered as missing.
class SvgArt {
 public:
  explicit SvgArt(std::filesystem::path folder);

  bool Has(std::string_view name);
  // Width over height of the file's picture, absent when there is no file.
  std::optional<float> Aspect(std::string_view name);
  // The picture at exactly width x height: scaled to fit and centred, or stretched to fill when
  // `stretch` (backgrounds). False when there is no such file or it cannot be read.
  bool Rasterize(std::string_view name, int width, int height, bool stretch, RgbaImage& out);
  // Rasterizes ahead of need (while a loading screen shows); the next Rasterize of the same name,
  // size and fit takes the picture instead of drawing it. False when there is no such file.
  bool Prepare(std::string_view name, int width, int height, bool stretch);
  std::size_t preparedBytes() const { return preparedBytes_; }

  // The default folder: the game's assets/art.
  static std::filesystem::path DefaultFolder();

 private:
  struct File {
    bool present = false;
    std::string text;
    float width = 0.0f;
    float height = 0.0f;
  };
  const File& Load(std::string_view name);
  bool Draw(const File& file, std::string_view name, int width, int height, bool stretch, RgbaImage& out);

  std::filesystem::path folder_;
  std::map<std::string, File, std::less<>> files_;
  std::map<std::string, RgbaImage, std::less<>> prepared_;
  std::size_t preparedBytes_ = 0;
};

}  // namespace backends::sdl
