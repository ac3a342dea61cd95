#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "backends/sdl/PngFile.h"
#include "backends/sdl/SvgArt.h"

namespace backends::sdl {

class FontLibrary;
class Raster;

// What a piece of art is baked for: its size in output pixels, and the corner radius of plain panels.
struct ArtRequest {
  int width = 0;
  int height = 0;
  float cornerRadius = 0.0f;
  int stage = 0;  // the "/N" suffix of stage art (props), 0 without one
};

using ArtFn = void (*)(Raster&, const ArtRequest&);

// The art behind sprite names. Pictures are SVG files under assets/art, named by the sprite's
// lower-cased path (prop/camera/2.svg, icon/lock.svg, bg/house.svg, currency/coin.svg, the hero's parts
// hero/<outfit>/<part>.svg, and "hero" alone hero/torbek.svg); icon fields of the designer data
// ("icon/CameraIcon") use icon/camera.svg. Shapes that stretch to any box (panels,
// buttons, bars) and the particles are drawn in code:
//   ui/panel, ui/panel_dark, ui/card, ui/popup, ui/frame, ui/tab, ui/button, ui/button_<green|blue|orange|
//   red|purple|yellow|gray>, ui/bar_back, ui/bar_fill, ui/circle, ui/ring, ui/glow, ui/rays, ui/shadow,
//   ui/badge, ui/arrow, ui/check, ui/cross, ui/plus, ui/star, ui/rounded (a white rounded box)
//   map/node, map/node_locked, map/path; fx/dot, fx/spark, fx/star, fx/coin
// A PNG at <override folder>/<name>.png replaces the drawn art. Unknown names get a neutral panel and
// one warning in the log. Art is white or light where it is meant to be tinted by an image's colour.
class ArtBook {
 public:
  explicit ArtBook(FontLibrary& fonts, std::filesystem::path overrideDir = {},
                   std::filesystem::path artDir = SvgArt::DefaultFolder());

  RgbaImage Bake(std::string_view name, const ArtRequest& request);
  // Rasterizes a file's picture ahead of its first Bake at this size; false for art drawn in code.
  bool Prepare(std::string_view name, int width, int height);
  bool Knows(std::string_view name);
  // Width over height that preserveAspect keeps; absent for art that stretches to any box.
  std::optional<float> Aspect(std::string_view name);
  // The file name (without .svg) a sprite's picture comes from, or empty when it is drawn in code.
  std::string FileFor(std::string_view name);
  // Bytes of the pictures rasterized ahead that no bake has taken yet.
  std::size_t preparedBytes() const { return files_.preparedBytes(); }

 private:
  bool LoadOverride(std::string_view name, const ArtRequest& request, RgbaImage& out);

  FontLibrary& fonts_;
  SvgArt files_;
  std::filesystem::path overrideDir_;
  std::map<std::string, ArtFn, std::less<>> drawn_;
  std::map<std::string, RgbaImage, std::less<>> overrides_;
  std::set<std::string, std::less<>> missing_;
};

// One art name split into its parts: "prop/camera/3" -> kind "prop", item "camera",
// stage 3. Items are lower-cased.
struct ArtName {
  std::string kind;
  std::string item;
  int stage = 0;
};
ArtName ParseArtName(std::string_view name);

}  // namespace backends::sdl
