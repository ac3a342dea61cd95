/*
 * Turns queued pointer notices into polled state and keeps that state consistent when the screen
 * size changes. Notices wait in the queue until TakeQueued hands them over, and Apply then folds
 * them in one by one. BeginFrame must come before a frame's Apply calls, because it wipes the
 * flags they set.
 */
#include "engine/input/Input.h"

#include "engine/core/StaticState.h"

namespace engine {

void Input::PushUp() {
  // While notices are waiting, the newest one is ahead of the last applied position.
  Vec2 at = queue_.empty() ? lastFraction_ : queue_.back().screenFraction;
  Push({PointerEventType::Up, at});
}

std::vector<PointerEvent> Input::TakeQueued() {
  std::vector<PointerEvent> out;
  out.swap(queue_);
  return out;
}

void Input::SetScreenSize(Vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  // Must be taken before screenSize_ changes: (540, 960) on 1080 x 1920 is (0.5, 0.5), which
  // becomes (360, 640) on 720 x 1280.
  Vec2 fraction = ScreenToFraction(position_);
  screenSize_ = pixels;
  mapping_ = MapScreen(pixels);
  position_ = FractionToScreen(fraction);
}

Rect Input::safeArea() const { return safeArea_.value_or(Rect{0.0f, 0.0f, screenSize_.x, screenSize_.y}); }

Vec2 Input::FractionToScreen(Vec2 f) const { return {f.x * screenSize_.x, (1.0f - f.y) * screenSize_.y}; }

Vec2 Input::ScreenToFraction(Vec2 p) const { return {p.x / screenSize_.x, 1.0f - p.y / screenSize_.y}; }

void Input::BeginFrame() {
  pressed_ = false;
  released_ = false;
}

void Input::Apply(const PointerEvent& event) {
  lastFraction_ = event.screenFraction;
  position_ = FractionToScreen(event.screenFraction);
  switch (event.type) {
    case PointerEventType::Down:
      held_ = true;
      pressed_ = true;
      break;
    case PointerEventType::Move:
      break;
    case PointerEventType::Up:
      // An Up with no Down before it counts as no release.
      if (held_) released_ = true;
      held_ = false;
      break;
  }
  onPointerEvent.Raise(event);
}

void Input::Reset() {
  queue_.clear();
  screenSize_ = kReferenceResolution;
  mapping_ = ScreenMapping{};
  safeArea_.reset();
  lastFraction_ = {0.5f, 0.5f};
  position_ = {kReferenceResolution.x * 0.5f, kReferenceResolution.y * 0.5f};
  held_ = pressed_ = released_ = false;
  onPointerEvent.Clear();
  onFileDropped.Clear();
}

Input& input() {
  static Input* instance = [] {
    auto* in = new Input();
    RegisterStaticReset([in] { in->Reset(); });
    return in;
  }();
  return *instance;
}

}  // namespace engine
