#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "backends/sdl/PngFile.h"

namespace backends::sdl {

class FontLibrary;
class Raster;

// What a piece of art is baked for: its size in output pixels, and the corner radius of plain panels.
struct ArtRequest {
  int width = 0;
  int height = 0;
  float cornerRadius = 0.0f;
  int stage = 0;  // the "/N" suffix of stage art (props, hero), 0 without one
};

using ArtFn = void (*)(Raster&, const ArtRequest&);

// The art behind sprite names, drawn in code. Names (case-insensitive after the prefix):
//   ui/panel, ui/panel_dark, ui/card, ui/popup, ui/frame, ui/tab, ui/button, ui/button_<green|blue|orange|
//   red|purple|yellow|gray>, ui/bar_back, ui/bar_fill, ui/circle, ui/ring, ui/glow, ui/rays, ui/shadow,
//   ui/badge, ui/arrow, ui/check, ui/cross, ui/plus, ui/star, ui/rounded (a white rounded box)
//   currency/coin, currency/gem, currency/energy
//   bg/<House|Forest|Gym|Minecraft|Boot|Map>, map/node, map/node_locked, map/path
//   hero, hero/<outfit>; fx/dot, fx/spark, fx/star, fx/coin
//   icon/<name>, prop/<name>[/<stage>]: Noto Color Emoji pictures (camera, light, tv, chair, pig, every
//   upgrade kind such as Camera or MinecraftPig, and icon fields such as CameraIcon); emoji/<glyph> or a
//   bare emoji for any other glyph.
// A PNG at <override folder>/<name>.png replaces the drawn art. Unknown names get a neutral panel and
// one warning in the log. Art is white or light where it is meant to be tinted by an image's colour.
class ArtBook {
 public:
  explicit ArtBook(FontLibrary& fonts, std::filesystem::path overrideDir = {});

  RgbaImage Bake(std::string_view name, const ArtRequest& request);
  bool Knows(std::string_view name) const;
  // Width over height that preserveAspect keeps; absent for art that stretches to any box.
  std::optional<float> Aspect(std::string_view name) const;
  // The picture an emoji name stands for, or empty.
  std::string EmojiFor(std::string_view name) const;

 private:
  bool LoadOverride(std::string_view name, const ArtRequest& request, RgbaImage& out);
  void DrawEmoji(Raster& raster, const std::string& glyph, const ArtRequest& request, bool prop);

  FontLibrary& fonts_;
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
