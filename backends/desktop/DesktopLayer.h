#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AudioBackend;
class Clipboard;
class World;
namespace ui {
class FontMetrics;
}
}  // namespace engine

namespace backends {

struct WindowRequest {
  int width = 540;
  int height = 960;
  // F12 writes a PNG of the window here; empty: F12 does nothing.
  std::filesystem::path screenshotFolder;
};

// What the game asks of the desktop: a window, screenshots, the real fonts' measures, the clipboard and
// sound. It is built as a file of its own (the SDL libraries and their dozens of dependencies), which
// the game loads only when it needs one of these, so a headless run starts without any of it.
class DesktopLayer {
 public:
  virtual ~DesktopLayer() = default;

  // Whether a window would open; asked before anything else starts (the save, audio).
  virtual bool CanOpenWindow() = 0;
  // What is wrong on a machine without a display, and the ways to run anyway.
  virtual std::string NoDisplayMessage() = 0;
  // Runs the world in the window until it is closed or the game quits; empty when it ran, else one line
  // for the player.
  virtual std::string RunWindowed(engine::World& world, const WindowRequest& request) = 0;
  // Draws the current frame without a window and writes it as a PNG; empty when written, else why not.
  virtual std::string SaveScreenshot(engine::World& world, const std::filesystem::path& file, int width,
                                     int height) = 0;
  // The fonts' own measures; nullptr when the fonts cannot be opened.
  virtual std::shared_ptr<const engine::ui::FontMetrics> FontMetrics() = 0;
  virtual std::unique_ptr<engine::Clipboard> Clipboard() = 0;
  // The sound device, or a silent stand-in (after one log line) when there is none.
  virtual std::unique_ptr<engine::AudioBackend> AudioBackend() = 0;
};

}  // namespace backends

// The one symbol the layer's file exports: its layer, made on the first call.
extern "C" backends::DesktopLayer* torbek_desktop_layer();
