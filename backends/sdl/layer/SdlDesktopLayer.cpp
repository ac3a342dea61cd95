/*
 * Implements the desktop interface on top of the SDL backend. Its overrides hold no logic of their
 * own: they forward to the backend's functions and classes, and the window and screenshot calls
 * flatten a result object into a string, empty on success and otherwise the failure text. The
 * exported C function at the end is the way in, handing out one shared instance.
 */
#include "backends/desktop/DesktopLayer.h"

#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/sdl/TextMetrics.h"
#include "backends/sdl/Window.h"
#include "backends/sdl/audio/SdlAudioBackend.h"
#include "backends/sdl/hero/DollStandIn.h"

namespace backends::sdl {
namespace {

class SdlDesktopLayer final : public DesktopLayer {
 public:
  // Every picture this layer draws shows the hero as his paper doll.
  SdlDesktopLayer() { hero::InstallPaperDoll(); }

  bool CanOpenWindow() override { return sdl::CanOpenWindow(); }
  std::string NoDisplayMessage() override { return sdl::NoDisplayMessage(); }

  std::string RunWindowed(engine::World& world, const WindowRequest& request) override {
    WindowOptions window;
    window.width = request.width;
    window.height = request.height;
    window.screenshotFolder = request.screenshotFolder;
    WindowResult result = sdl::RunWindowed(world, window);
    return result ? std::string() : result.message;
  }

  std::string SaveScreenshot(engine::World& world, const std::filesystem::path& file, int width,
                             int height) override {
    ScreenshotResult result = sdl::SaveScreenshot(world, file, width, height);
    return result ? std::string() : result.error;
  }

  std::shared_ptr<const engine::ui::FontMetrics> FontMetrics() override { return MakeFontMetrics(); }

  std::unique_ptr<engine::Clipboard> Clipboard() override { return std::make_unique<SdlClipboard>(); }

  std::unique_ptr<engine::AudioBackend> AudioBackend() override { return engine::sdl::CreateAudioBackend(); }
};

}  // namespace
}  // namespace backends::sdl

extern "C" backends::DesktopLayer* torbek_desktop_layer() {
  // Built on the first call, which is also when the paper doll gets registered. Callers borrow the
  // pointer and must not delete it.
  static backends::sdl::SdlDesktopLayer layer;
  return &layer;
}
