/*
 * Turns SVG files into pixel pictures of a requested size. Has, Aspect, Prepare and Rasterize
 * start at Load, which reads a file on the first request and afterwards answers from files_.
 * Prepare draws ahead into prepared_; Rasterize takes a matching picture out of there, or calls
 * Draw on the spot. preparedBytes_ follows the pixel bytes held in prepared_, so each change to
 * that map has to adjust it too.
 */
#include "backends/sdl/SvgArt.h"
#include "backends/sdl/ArtName.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "backends/sdl/Raster.h"
#include "backends/sdl/SdlImage.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace backends::sdl {
namespace {

// Art files are small; anything larger is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// A location's pictures at their drawn sizes take a few megabytes.
constexpr std::size_t kPreparedBudget = 48u << 20;

// The picture's size from the root element's viewBox (our files all have one).
bool ViewBox(const std::string& text, float& width, float& height) {
  std::size_t at = text.find("viewBox=\"");
  if (at == std::string::npos) return false;
  // Skips the nine characters of the search text, so p stands at the first number. For "0 0 24 12"
  // the loop fills v with 0, 0, 24, 12 and the size becomes 24 by 12.
  const char* p = text.c_str() + at + 9;
  char* end = nullptr;
  float v[4];
  for (float& f : v) {
    while (*p == ' ' || *p == ',') ++p;
    f = std::strtof(p, &end);
    // strtof leaves end at p when it finds no number, so a list with fewer than four values fails
    // here.
    if (end == p) return false;
    p = end;
  }
  width = v[2];
  height = v[3];
  // Both sides must be positive, which also keeps Aspect from dividing by zero.
  return width > 0.0f && height > 0.0f;
}

}  // namespace

SvgArt::SvgArt(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SvgArt::DefaultFolder() { return engine::services().assetsDir() / "art"; }

// Whatever the outcome, an entry is stored, so a missing, refused or unreadable file is neither
// looked up nor warned about a second time. The returned reference stays good through later loads
// because std::map does not move its elements.
const SvgArt::File& SvgArt::Load(std::string_view name) {
  std::string key = LowerArtName(name);
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  File file;
  // The name becomes part of a path, so it has to pass IsSafeArtName first. An empty folder_ turns
  // file lookup off, and every name then counts as absent.
  if (!folder_.empty() && IsSafeArtName(key)) {
    std::filesystem::path path = folder_ / (key + ".svg");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      std::uintmax_t size = std::filesystem::file_size(path, ec);
      std::ifstream in(path, std::ios::binary);
      if (!ec && size <= kMaxFileBytes && in) {
        file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        file.present = ViewBox(file.text, file.width, file.height);
      }
      if (!file.present) engine::log::Warning("art file " + path.string() + " cannot be read (too large or no viewBox)");
    }
  }
  return files_.emplace(std::move(key), std::move(file)).first->second;
}

bool SvgArt::Has(std::string_view name) { return Load(name).present; }

std::optional<float> SvgArt::Aspect(std::string_view name) {
  const File& file = Load(name);
  if (!file.present) return std::nullopt;
  return file.width / file.height;
}

// Builds the key shared by Prepare and Rasterize; both must use it or prepared pictures are not
// found. "Prop/A" at 64 by 32, stretched, gives "prop/a|64x32|s".
static std::string PreparedKey(std::string_view name, int width, int height, bool stretch) {
  return LowerArtName(name) + "|" + std::to_string(width) + "x" + std::to_string(height) + (stretch ? "|s" : "");
}

bool SvgArt::Prepare(std::string_view name, int width, int height, bool stretch) {
  const File& file = Load(name);
  if (!file.present || width <= 0 || height <= 0) return false;
  std::string key = PreparedKey(name, width, height, stretch);
  if (prepared_.count(key)) return true;
  // Pictures nobody asked for again are dropped rather than kept past a generous budget.
  if (preparedBytes_ > kPreparedBudget) {
    prepared_.clear();
    preparedBytes_ = 0;
  }
  RgbaImage picture;
  if (!Draw(file, name, width, height, stretch, picture)) return false;
  preparedBytes_ += picture.pixels.size();
  prepared_.emplace(std::move(key), std::move(picture));
  return true;
}

bool SvgArt::Rasterize(std::string_view name, int width, int height, bool stretch, RgbaImage& out) {
  const File& file = Load(name);
  if (!file.present || width <= 0 || height <= 0) return false;
  if (auto it = prepared_.find(PreparedKey(name, width, height, stretch)); it != prepared_.end()) {
    // The picture is moved out, not copied, so a second Rasterize of the same key draws again. The
    // byte count is taken from out because the map's entry has already been emptied.
    out = std::move(it->second);
    preparedBytes_ -= out.pixels.size();
    prepared_.erase(it);
    return true;
  }
  return Draw(file, name, width, height, stretch, out);
}

bool SvgArt::Draw(const File& file, std::string_view name, int width, int height, bool stretch, RgbaImage& out) {
  // Fitted to the box, so one side matches it and the other is at most as long.
  SDL_RWops* rw = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not loading
  // worked.
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    engine::log::Warning("art '" + std::string(name) + "' cannot be drawn: " + IMG_GetError());
    return false;
  }
  RgbaImage picture = ImageFromSurface(surface);
  SDL_FreeSurface(surface);
  if (picture.width == 0) return false;
  if (picture.width == width && picture.height == height) {
    out = std::move(picture);
    return true;
  }
  if (stretch) {
    out = Resample(picture, width, height);
    return true;
  }
  out.width = width;
  out.height = height;
  // Starts from fully transparent pixels, so the margins around the picture stay clear. Widening
  // to size_t first keeps the product out of int arithmetic.
  out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  // Centres the picture: one of 60 by 60 in a box of 100 by 60 lands at x 20, y 0.
  Composite(out, picture, (width - picture.width) / 2, (height - picture.height) / 2);
  return true;
}

}  // namespace backends::sdl
