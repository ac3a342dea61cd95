/*
 * Moves RGBA pictures to and from PNG files with SDL and SDL_image. Writing wraps the caller's
 * pixels in a temporary surface and saves it. Reading looks at the signature and the size in the
 * header before the decoder runs, then ImageFromSurface brings whatever pixel format came out to
 * RGBA. Both report failure by returning false, with the reason in `error` if the caller passed
 * one.
 */
#include "backends/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "backends/sdl/SdlImage.h"

namespace backends::sdl {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Art and screenshots stay far below this; a larger header is a damaged or hostile file, refused
// before anything is allocated for it.
constexpr std::uint32_t kMaxSide = 8192;

std::uint32_t BigEndian(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
  // The surface made below reads height rows of width * 4 bytes straight from the vector, so its
  // size has to match exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    SetError(error, "empty or malformed picture");
    return false;
  }
  // The surface only borrows the pixels for the save.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) SetError(error, "cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    SetError(error, "cannot open " + file.string());
    return false;
  }
  if (!IMG_isPNG(rw)) {
    SDL_RWclose(rw);
    SetError(error, file.string() + " is not a PNG");
    return false;
  }
  // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so
  // the width sits at byte 16 and the height at byte 20, both big-endian.
  std::uint8_t header[24];
  // Rewinds as well, because the decoder has to see the file from its signature on.
  if (SDL_RWread(rw, header, 1, sizeof header) != sizeof header || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(rw);
    SetError(error, file.string() + " is cut short");
    return false;
  }
  if (std::uint32_t w = BigEndian(header + 16), h = BigEndian(header + 20); w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    SDL_RWclose(rw);
    SetError(error, file.string() + ": a picture of " + std::to_string(w) + " x " + std::to_string(h) + " is not read");
    return false;
  }
  // The 1 hands `rw` over: SDL_image closes it on success and on failure, so no path below may
  // close it again.
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!surface) {
    SetError(error, file.string() + ": " + IMG_GetError());
    return false;
  }
  image = ImageFromSurface(surface);
  SDL_FreeSurface(surface);
  if (image.width == 0) {
    SetError(error, file.string() + ": cannot convert the picture");
    return false;
  }
  return true;
}

}  // namespace backends::sdl
