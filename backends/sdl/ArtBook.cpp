/*
 * Turns a sprite name and a size into pixels. Bake tries the sources in a fixed order: an override
 * PNG, a picture file, a painter registered in drawn_, and last a plain panel. FileFor maps names
 * to files for Bake, Prepare, Knows and Aspect, so they agree on which sprites have a picture.
 * Override look-ups and names already warned about are remembered for the life of the book.
 */
#include "backends/sdl/Art.h"
#include "backends/sdl/ArtName.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "backends/sdl/ArtParts.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/Raster.h"
#include "engine/core/Log.h"

namespace backends::sdl {
namespace {

using engine::Color;

// A quiet panel for names without art: visible, tintable, and plainly not finished art.
void Placeholder(Raster& r, const ArtRequest& q) {
  float w = static_cast<float>(q.width), h = static_cast<float>(q.height);
  float radius = std::min(w, h) * 0.15f;
  r.FillRoundedRect(0, 0, w, h, radius, Paint::Solid(Color::Gray(0.86f)));
  r.StrokeRoundedRect(1, 1, w - 2, h - 2, radius, std::max(1.0f, std::min(w, h) * 0.04f),
                      Paint::Solid(Color::Gray(0.6f)));
}

// Backdrops fill the screen, and the hero's parts fill their attachment's box as the skeleton turns and scales it.
bool Stretches(const std::string& file) { return file.starts_with("bg/") || file.starts_with("hero/"); }

}  // namespace

ArtName ParseArtName(std::string_view name) {
  ArtName out;
  std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) {
    out.item = LowerArtName(name);
    return out;
  }
  out.kind = LowerArtName(name.substr(0, slash));
  std::string_view rest = name.substr(slash + 1);
  if (std::size_t last = rest.rfind('/'); last != std::string_view::npos) {
    std::string_view tail = rest.substr(last + 1);
    int stage = 0;
    auto [p, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), stage);
    // A tail counts as a stage only when all of it is a number that fits an int and is not
    // negative. "prop/camera/2" gives stage 2, but "prop/camera/2b" keeps the item "camera/2b".
    if (ec == std::errc() && p == tail.data() + tail.size() && stage >= 0) {
      out.stage = stage;
      rest = rest.substr(0, last);
    }
  }
  // Emoji items keep their case; other items are lower-cased.
  out.item = out.kind == "emoji" ? std::string(rest) : LowerArtName(rest);
  return out;
}

ArtBook::ArtBook(FontLibrary& fonts, std::filesystem::path overrideDir, std::filesystem::path artDir)
    : fonts_(fonts), files_(std::move(artDir)), overrideDir_(std::move(overrideDir)) {
  art::AddUiArt(drawn_);
  art::AddItemArt(drawn_);
}

std::string ArtBook::FileFor(std::string_view name) {
  ArtName n = ParseArtName(name);
  // The hero's parts keep their whole path; the plain "hero" sprite is his picture in the first outfit.
  if (n.kind == "hero" || (n.kind.empty() && n.item == "hero")) {
    std::string file = n.kind.empty() ? std::string("hero/torbek") : LowerArtName(name);
    return files_.Has(file) ? file : std::string();
  }
  if (n.kind.empty() || n.kind == "ui") return {};
  // The map scene's backdrop is the level map's own art.
  if (n.kind == "bg" && n.item == "map") return files_.Has("levelmap/background") ? "levelmap/background" : std::string();
  std::string file = n.kind + "/" + n.item;
  // The parsed stage is 0 both for "prop/camera" and for "prop/camera/0", so the raw name is
  // checked to tell them apart.
  if (n.stage > 0 || (n.kind == "prop" && name.ends_with("/0"))) file += "/" + std::to_string(n.stage);
  if (files_.Has(file)) return file;
  // Icon fields of the designer data end in "Icon" (CameraIcon); the picture is the kind's.
  if (n.kind == "icon" && n.item.size() > 4 && n.item.ends_with("icon")) {
    file = "icon/" + n.item.substr(0, n.item.size() - 4);
    if (files_.Has(file)) return file;
  }
  return {};
}

bool ArtBook::Knows(std::string_view name) {
  if (!FileFor(name).empty()) return true;
  ArtName n = ParseArtName(name);
  return drawn_.find(n.kind + "/" + n.item) != drawn_.end();
}

std::optional<float> ArtBook::Aspect(std::string_view name) {
  ArtName n = ParseArtName(name);
  // Tested before the file look-up, as a backdrop stretches even when its picture has an aspect of
  // its own.
  if (n.kind == "bg") return std::nullopt;
  if (std::string file = FileFor(name); !file.empty()) return files_.Aspect(file);
  if (n.kind == "currency" || n.kind == "fx" || n.kind == "map") return 1.0f;
  return std::nullopt;
}

bool ArtBook::LoadOverride(std::string_view name, const ArtRequest& q, RgbaImage& out) {
  if (overrideDir_.empty() || !IsSafeArtName(name)) return false;
  auto it = overrides_.find(name);
  if (it == overrides_.end()) {
    RgbaImage image;
    std::error_code ec;
    std::filesystem::path file = overrideDir_ / (std::string(name) + ".png");
    if (std::filesystem::is_regular_file(file, ec)) {
      std::string error;
      if (!ReadPng(file, image, &error)) engine::log::Warning("sprite " + file.string() + ": " + error);
    }
    // A missing file is stored as an empty image, so the disk is asked once per name. A PNG added
    // later is not noticed by this book.
    it = overrides_.emplace(std::string(name), std::move(image)).first;
  }
  if (it->second.width == 0) return false;
  out = Resample(it->second, q.width, q.height);
  return true;
}

// Clamps the size and chooses stretching exactly as Bake does, so the work done ahead matches the
// later request.
bool ArtBook::Prepare(std::string_view name, int width, int height) {
  std::string file = FileFor(name);
  return !file.empty() && files_.Prepare(file, std::clamp(width, 1, 8192), std::clamp(height, 1, 8192), Stretches(file));
}

RgbaImage ArtBook::Bake(std::string_view name, const ArtRequest& request) {
  RgbaImage out;
  ArtRequest q = request;
  // The clamp keeps the buffer between 4 bytes and 256 MiB, whatever size was asked for.
  q.width = std::clamp(q.width, 1, 8192);
  q.height = std::clamp(q.height, 1, 8192);
  if (LoadOverride(name, q, out)) return out;
  // If rasterizing fails, control falls through to the drawn art and then the panel.
  if (std::string file = FileFor(name); !file.empty() && files_.Rasterize(file, q.width, q.height, Stretches(file), out)) {
    return out;
  }
  out.width = q.width;
  out.height = q.height;
  // Zeroed pixels are fully transparent, so whatever a painter leaves untouched stays clear.
  out.pixels.assign(static_cast<std::size_t>(q.width) * q.height * 4, 0);
  Raster raster(out);
  ArtName n = ParseArtName(name);
  // A stage in the request wins; the one in the name fills in only for 0.
  if (q.stage == 0) q.stage = n.stage;
  if (auto it = drawn_.find(n.kind + "/" + n.item); it != drawn_.end()) {
    it->second(raster, q);
    return out;
  }
  // insert reports true only the first time, which limits the warning to one per name.
  if (missing_.insert(std::string(name)).second) {
    engine::log::Warning("no art for sprite '" + std::string(name) + "'; drawn as a plain panel");
  }
  Placeholder(raster, q);
  return out;
}

}  // namespace backends::sdl
