/*
 * Glides a pointer from where it stands to a target, then pins it there each frame. MoveToTarget
 * starts the routine that does the glide and raises the touch blocker; once the routine sets
 * _arrived, LateUpdate takes over the following. A new target, a disappearance or a disable lowers
 * the blocker again.
 */
#include "game/tutorial/SmoothUIElementMove.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

namespace kestrune {

void SmoothUIElementMove::OnCreate() { _animation = gameObject().GetComponent<engine::Animation>(); }

void SmoothUIElementMove::OnDisable() { Block(false); }

void SmoothUIElementMove::Block(bool on) {
  if (engine::GameObject* block = blockImage.get()) block->SetActive(on);
}

void SmoothUIElementMove::Appear(bool isReversed) {
  if (engine::GameObject* moving = movingElement.get()) {
    // Starting from the absolute scale keeps repeated calls from flipping the pointer back.
    float x = std::abs(moving->rect().localScale.x);
    moving->rect().localScale.x = isReversed ? -x : x;
  }
  if (engine::Animation* animation = _animation.get()) animation->Play("CutOut");
}

void SmoothUIElementMove::MoveToTarget(engine::GameObject* target) {
  targetElement = engine::Handle<engine::GameObject>(target);
  StopRoutine(_move);
  _arrived = false;
  Block(false);
  // With no target the old glide is already stopped and the blocker is down, so the pointer just
  // rests where it is.
  if (!target || !movingElement) return;
  Block(true);
  _move = StartRoutine(Move());
}

void SmoothUIElementMove::Dissappear() {
  StopRoutine(_move);
  _arrived = false;
  targetElement.reset();
  Block(false);
  if (engine::Animation* animation = _animation.get()) animation->Play("CutIn");
}

engine::Routine SmoothUIElementMove::Move() {
  engine::GameObject* moving = movingElement.get();
  std::optional<engine::Vec2> from = moving ? engine::ui::PivotPosition(*moving) : std::nullopt;
  float progress = 0.0f;
  while (from && moving && targetElement) {
    // At speed 5 a frame of 0.02 seconds adds 0.1, so the glide takes about ten frames. The start
    // stays fixed while the target is read anew each frame, so a moving control is still met at
    // progress 1.
    progress = std::min(1.0f, progress + time().deltaTime * speed);
    if (auto to = engine::ui::PivotPosition(*targetElement)) {
      engine::ui::MovePivotTo(*moving, {from->x + (to->x - from->x) * progress, from->y + (to->y - from->y) * progress});
    }
    if (progress >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  _arrived = true;
  Block(false);
}

// A control that slides (an offer arriving, a panel opening) keeps the pointer on it.
void SmoothUIElementMove::LateUpdate() {
  if (!_arrived || !targetElement || !movingElement) return;
  if (auto to = engine::ui::PivotPosition(*targetElement)) engine::ui::MovePivotTo(*movingElement, *to);
}

}  // namespace kestrune
