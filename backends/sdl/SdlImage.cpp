/*
 * Converts between RgbaImage and SDL's surfaces, textures and render targets. The picture side is
 * tightly packed RGBA bytes, so each function deals with the row pitch or channel order of the SDL
 * side.
 */
#include "backends/sdl/SdlImage.h"

#include <vector>

namespace backends::sdl {

RgbaImage ImageFromSurface(SDL_Surface* surface) {
  RgbaImage image;
  // A null surface or a failed conversion yields a picture of width 0, which ReadPng tests for.
  if (!surface) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad rows, so the source advances by pitch while the picture's rows follow each other
    // directly.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4, image.at(0, y));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

SDL_Texture* TextureFromImage(SDL_Renderer* renderer, const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) return nullptr;
  // ARGB8888 is what the software target uses, so blits need no conversion.
  std::vector<std::uint8_t> bgra(image.pixels.size());
  for (std::size_t i = 0; i < bgra.size(); i += 4) {
    // ARGB8888 names a 32-bit value; on a little-endian machine its bytes lie in memory as B, G,
    // R, A, so red and blue swap places.
    bgra[i] = image.pixels[i + 2];
    bgra[i + 1] = image.pixels[i + 1];
    bgra[i + 2] = image.pixels[i];
    bgra[i + 3] = image.pixels[i + 3];
  }
  SDL_UpdateTexture(texture, nullptr, bgra.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

bool ReadRenderer(SDL_Renderer* renderer, RgbaImage& image) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  // Has SDL convert to RGBA byte order on the way out, whatever format the target uses.
  return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) == 0;
}

}  // namespace backends::sdl
