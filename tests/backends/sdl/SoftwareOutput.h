#pragma once
#include <SDL.h>

#include <memory>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"

// What the window draws into, without a window: a software output that keeps its picture from frame
// to frame, and the frame renderer that draws into it with the given art book (backends::sdl::ReadRenderer
// reads its pixels).
class SoftwareOutput {
 public:
  SoftwareOutput(int width, int height, backends::sdl::ArtBook& art)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr),
        frame_(sdl_.get(), art, backends::sdl::FontLibrary::Shared()) {}

  bool ok() const { return sdl_ != nullptr; }
  SDL_Renderer* sdl() { return sdl_.get(); }
  backends::sdl::FrameRenderer& frame() { return frame_; }

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct DestroyRenderer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  // Declared in the order they are made, so the renderer goes before its surface.
  std::unique_ptr<SDL_Surface, FreeSurface> surface_;
  std::unique_ptr<SDL_Renderer, DestroyRenderer> sdl_;
  backends::sdl::FrameRenderer frame_;
};
