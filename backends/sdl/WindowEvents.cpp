/*
 * Turns window, pointer and app events from SDL into calls on the input queue and the world, and
 * times frames. Handle sorts each event; presses go through Pointer, which queues a move until
 * Flush but passes downs and ups on at once. Mouse and finger share one press, so a press is taken
 * only while neither is held. Close, redraw and screenshot just set flags for the main loop to
 * poll.
 */
#include "backends/sdl/WindowEvents.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace backends::sdl {
namespace {

enum { kDown, kMove, kUp };

engine::Vec2 Clamp01(engine::Vec2 f) { return {std::clamp(f.x, 0.0f, 1.0f), std::clamp(f.y, 0.0f, 1.0f)}; }

}  // namespace

// Only the newest move is kept between flushes, so three motions in one frame reach the game as
// one PushMove.
void WindowEvents::Pointer(int type, engine::Vec2 f) {
  f = Clamp01(f);
  if (type == kMove) {
    move_ = f;
    moveQueued_ = true;
    return;
  }
  // The queued move goes out first, or it would arrive after the press or release it came before.
  Flush();
  last_ = f;
  engine::Input& in = engine::input();
  if (type == kDown) {
    in.PushDown(f.x, f.y);
  } else {
    // The up notice carries no position, so a move to the release point goes ahead of it.
    in.PushMove(f.x, f.y);
    in.PushUp();
  }
}

void WindowEvents::Flush() {
  if (!moveQueued_) return;
  moveQueued_ = false;
  last_ = move_;
  engine::input().PushMove(move_.x, move_.y);
}

// A press that can no longer end normally (focus gone, window hidden) ends where the pointer was.
void WindowEvents::Release() {
  if (!mouseHeld_ && !fingerHeld_) return;
  // With both flags cleared, the real button or finger up that may still arrive is ignored and the
  // game hears a single PushUp.
  mouseHeld_ = fingerHeld_ = false;
  Flush();
  engine::input().PushUp();
}

void WindowEvents::Focus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) Release();
  world_.ApplicationFocus(focused);
}

void WindowEvents::Pause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // The press ends before the world hears of the pause. Focus keeps the same order.
  if (paused) Release();
  world_.ApplicationPause(paused);
  redraw_ = true;
}

bool WindowEvents::TakeRedraw() {
  bool r = redraw_;
  redraw_ = false;
  return r;
}

void WindowEvents::Window(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Focus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: Pause(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: Pause(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      engine::input().SetScreenSize({static_cast<float>(e.data1), static_cast<float>(e.data2)});
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
    case SDL_WINDOWEVENT_CLOSE: close_ = true; break;
    default: break;
  }
}

void WindowEvents::Handle(const SDL_Event& e, engine::Vec2 size) {
  // Pixels become fractions of the window: x 320 in a width of 640 gives 0.5. A zero size gives
  // the centre instead of a division by zero.
  auto mouse = [&](int x, int y) {
    return engine::Vec2{size.x > 0 ? static_cast<float>(x) / size.x : 0.5f, size.y > 0 ? static_cast<float>(y) / size.y : 0.5f};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as mouse events; the finger events below already carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld_ || mouseHeld_) break;
      mouseHeld_ = true;
      Pointer(kDown, mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (mouseHeld_ && e.motion.which != SDL_TOUCH_MOUSEID) Pointer(kMove, mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (!mouseHeld_ || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = false;
      Pointer(kUp, mouse(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (fingerHeld_ || mouseHeld_) break;
      fingerHeld_ = true;
      // Later motion and up events must carry this id, so a second finger can neither move nor end
      // the press.
      finger_ = e.tfinger.fingerId;
      Pointer(kDown, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERMOTION:
      if (fingerHeld_ && e.tfinger.fingerId == finger_) Pointer(kMove, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERUP:
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      fingerHeld_ = false;
      Pointer(kUp, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_WINDOWEVENT: Window(e.window); break;
    case SDL_APP_WILLENTERBACKGROUND: Pause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Pause(false); break;
    case SDL_DROPFILE:
      // SDL hands the path over; it is freed here whoever listens.
      if (e.drop.file) {
        // The path is copied before SDL_free, since DropFile runs after the buffer is gone.
        std::string path = e.drop.file;
        SDL_free(e.drop.file);
        engine::input().DropFile(path);
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) screenshot_ = true;
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: close_ = true; break;
    default: break;
  }
}

// Deadlines advance by whole periods, so a late frame shortens the next wait. At rate 50, a call
// at 10.000 sets 10.020 and returns 0.020; a call at 10.025 sets 10.040 and returns 0.015.
double FramePacer::Wait(double now, int rate) {
  double period = 1.0 / (rate > 0 ? rate : 60);
  if (next_ < 0.0) next_ = now;
  next_ += period;
  // Far behind (a stall): keep the rhythm from now on instead of racing to catch up.
  if (next_ < now - period) next_ = now;
  return std::max(0.0, next_ - now);
}

}  // namespace backends::sdl
