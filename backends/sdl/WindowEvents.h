#pragma once
#include <SDL.h>

#include "engine/core/Transform.h"

namespace engine {
class World;
}

namespace backends::sdl {

// Turns SDL events into what the game hears: pointer notices on engine::input() (the mouse, or the
// first finger of a touch screen, never both at once), files dropped on the window, and the world's
// focus, pause and quit notices.
class WindowEvents {
 public:
  explicit WindowEvents(engine::World& world) : world_(world) {}

  // `windowSize` is the window's size in the units of mouse positions.
  void Handle(const SDL_Event& event, engine::Vec2 windowSize);
  // Hands the last of the coalesced pointer moves to the input queue; call once per frame.
  void Flush();

  bool closeRequested() const { return close_; }
  bool paused() const { return paused_; }
  // True once after anything that needs the picture drawn again (resize, expose).
  bool TakeRedraw();
  bool screenshotRequested() { bool r = screenshot_; screenshot_ = false; return r; }

 private:
  void Pointer(int type, engine::Vec2 fraction);
  void Release();
  void Focus(bool focused);
  void Pause(bool paused);
  void Window(const SDL_WindowEvent& e);

  engine::World& world_;
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool moveQueued_ = false;
  engine::Vec2 move_{};
  engine::Vec2 last_{0.5f, 0.5f};
  bool focused_ = true;
  bool paused_ = false;
  bool close_ = false;
  bool redraw_ = true;
  bool screenshot_ = false;
};

// Keeps frames at a steady rate: after each frame, how long to wait before the next one starts.
class FramePacer {
 public:
  // `now` in seconds on a steady clock; `rate` frames per second (<= 0: 60).
  double Wait(double now, int rate);

 private:
  double next_ = -1.0;
};

}  // namespace backends::sdl
