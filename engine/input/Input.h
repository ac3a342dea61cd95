#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

// One pointer notice as the platform or the automation script reports it: a position in screen
// fractions, 0..1 each way, with the top left corner at (0, 0).
struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  Vec2 screenFraction{};
};

// The pointer as game code polls it, plus the queue of notices that feeds it. The game has one pointer
// (mouse or first finger). Notices queue up between frames; at the start of a frame the interface drains
// them in order (see engine::ui::InstallPointerRouting), and each applied notice updates the polled state.
class Input {
 public:
  // Producers: the SDL backend and the automation interface.
  void Push(PointerEvent event) { queue_.push_back(event); }
  void PushDown(float fx, float fy) { Push({PointerEventType::Down, {fx, fy}}); }
  void PushMove(float fx, float fy) { Push({PointerEventType::Move, {fx, fy}}); }
  // Up where the pointer last was.
  void PushUp();
  std::vector<PointerEvent> TakeQueued();
  bool hasQueued() const { return !queue_.empty(); }

  // The screen in pixels; the headless default is the reference resolution.
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screenSize_; }
  const ScreenMapping& mapping() const { return mapping_; }
  // The part of the screen, in pixels (origin bottom left), that no notch or rounded corner covers.
  // The platform sets it where it knows one; otherwise it is the whole screen.
  Rect safeArea() const;
  void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }
  Vec2 FractionToScreen(Vec2 fraction) const;
  Vec2 ScreenToFraction(Vec2 pixels) const;

  // Consumers: clears the per-frame flags, then each notice of the frame is applied in order.
  void BeginFrame();
  void Apply(const PointerEvent& event);

  int touchCount() const { return held_ ? 1 : 0; }
  bool buttonHeld() const { return held_; }
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  // Screen pixels, origin at the bottom left, y up (the way canvas units run).
  Vec2 mousePosition() const { return position_; }
  Vec2 canvasPosition() const { return mapping_.ScreenToCanvas(position_); }

  // Raised for every applied notice, after the polled state has changed.
  Event<PointerEvent> onPointerEvent;

  // A file the player dropped on the window, by its path; raised at once, between frames. Nothing
  // about the file is checked: it is outside input.
  void DropFile(const std::string& path) { onFileDropped.Raise(path); }
  Event<std::string> onFileDropped;

  // Back to a released pointer in the middle of a reference-sized screen with nothing queued.
  void Reset();

 private:
  std::vector<PointerEvent> queue_;
  Vec2 screenSize_ = kReferenceResolution;
  ScreenMapping mapping_{};
  std::optional<Rect> safeArea_;
  Vec2 lastFraction_{0.5f, 0.5f};
  Vec2 position_{kReferenceResolution.x * 0.5f, kReferenceResolution.y * 0.5f};
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
};

// The pointer of the running game; ResetStatics puts it back to its start state.
Input& input();

}  // namespace engine
