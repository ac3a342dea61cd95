#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace backends::sdl {

enum class RendererKind { Auto, Software, Hardware };

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Torbek";
  bool resizable = true;
  RendererKind renderer = RendererKind::Auto;  // Auto: the GPU with vsync, software where there is none
  bool vsync = true;
  // The longest step one frame may advance the game, so a stall does not jump timers ahead.
  float maxFrameTime = 0.25f;
  // PNGs here replace drawn art by sprite name (<folder>/<name>.png); empty: drawn art only.
  std::filesystem::path artFolder;
  // F12 writes a PNG of the window here; empty: F12 does nothing.
  std::filesystem::path screenshotFolder;
  // Called after every frame; returning false closes the window as the player would. For tools and tests.
  std::function<bool(engine::World&)> onFrame;
};

struct WindowResult {
  bool ok = false;
  std::string message;  // why no window could be opened, one line for the player; empty when ok
  long frames = 0;
  explicit operator bool() const { return ok; }
};

// Opens the portrait window and runs the world at its target frame rate (60 when unset) until the window
// is closed or the game quits. Mouse and first finger drive engine::input(); focus changes send the focus
// notices, minimising sends pause and restoring resume (the game does not step while minimised); closing
// the window sends the quit notice. Fails without touching the world when no window can be opened.
WindowResult RunWindowed(engine::World& world, const WindowOptions& options);

// The message for a machine without a display: what is wrong and the two ways to run anyway.
std::string NoDisplayMessage();

// Whether RunWindowed would find a display to open its window on, asked before anything else starts
// (the save, audio) so that a machine without one hears only NoDisplayMessage.
bool CanOpenWindow();

}  // namespace backends::sdl
