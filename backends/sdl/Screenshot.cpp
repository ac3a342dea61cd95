/*
 * Renders a world into memory through an SDL software renderer and can save the result as a PNG.
 * SaveScreenshot calls RenderFrame, which gets a FrameRenderer from the shared Offscreen, draws,
 * and reads the pixels back. The target and its art survive from call to call until the size or
 * the art folder changes.
 */
#include "backends/sdl/Screenshot.h"

#include <SDL.h>

#include <memory>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/SdlImage.h"

namespace backends::sdl {
namespace {

std::filesystem::path& ArtFolder() {
  static std::filesystem::path folder;
  return folder;
}

// One software target kept between shots, so art baked for one screenshot serves the next.
class Offscreen {
 public:
  static Offscreen& Shared() {
    static Offscreen offscreen;
    return offscreen;
  }
  ~Offscreen() { Release(); }

  // Returns the frame renderer for this size, rebuilding everything when the size or art folder
  // differs from the last call. The pointer stays owned here and dies with the next rebuild. On
  // failure it returns nullptr, and the next call starts afresh.
  FrameRenderer* For(int width, int height, std::string& error) {
    if (surface_ && (surface_->w != width || surface_->h != height || folder_ != ArtFolder())) Release();
    if (!surface_) {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
      // Also catches a failed surface, since renderer_ is then still null.
      if (!renderer_) {
        error = std::string("no software renderer: ") + SDL_GetError();
        Release();
        return nullptr;
      }
      folder_ = ArtFolder();
      art_ = std::make_unique<ArtBook>(FontLibrary::Shared(), folder_);
      frame_ = std::make_unique<FrameRenderer>(renderer_, *art_, FontLibrary::Shared());
    }
    return frame_.get();
  }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  // Goes from user to used: the frame renderer was built on the art book and the renderer, and the
  // renderer draws into the surface. Nulling the pointers lets For build again and makes a second
  // call harmless.
  void Release() {
    frame_.reset();
    art_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::filesystem::path folder_;
  std::unique_ptr<ArtBook> art_;
  std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace

// Takes effect at the next shot, when For notices the different folder.
void SetArtFolder(std::filesystem::path folder) { ArtFolder() = std::move(folder); }

ScreenshotResult RenderFrame(engine::World& world, int width, int height, RgbaImage& out) {
  ScreenshotResult result;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    result.error = "screenshot size must be between 1 and 8192 pixels each way";
    return result;
  }
  Offscreen& offscreen = Offscreen::Shared();
  FrameRenderer* frame = offscreen.For(width, height, result.error);
  if (!frame) return result;
  frame->Draw(world);
  if (!ReadRenderer(offscreen.renderer(), out)) {
    result.error = std::string("cannot read the picture back: ") + SDL_GetError();
    return result;
  }
  result.ok = true;
  return result;
}

ScreenshotResult SaveScreenshot(engine::World& world, const std::filesystem::path& file, int width, int height) {
  RgbaImage image;
  ScreenshotResult result = RenderFrame(world, width, height, image);
  if (!result) return result;
  // RenderFrame has already set ok, so it is replaced by the outcome of the write.
  result.ok = WritePng(file, image, &result.error);
  return result;
}

}  // namespace backends::sdl
