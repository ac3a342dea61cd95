#pragma once
#include <SDL.h>

#include "backends/sdl/PngFile.h"

namespace backends::sdl {

// Copies an SDL surface of any format into an RGBA picture.
RgbaImage ImageFromSurface(SDL_Surface* surface);
// A texture of the renderer holding the picture (ARGB8888, alpha blended); nullptr on failure.
SDL_Texture* TextureFromImage(SDL_Renderer* renderer, const RgbaImage& image);
// Reads the renderer's current target into an RGBA picture.
bool ReadRenderer(SDL_Renderer* renderer, RgbaImage& image);

}  // namespace backends::sdl
