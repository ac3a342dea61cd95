#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// A vertical scroll list: dragging moves `content` (a child of the viewport, usually anchored to its
// top) within the viewport, never past either end; after a flick it glides on and slows down. A
// content shorter than the viewport stays aligned to its top. Put a RectMask on the viewport to clip.
class ScrollRect : public Component, public PointerHandler {
 public:
  Handle<GameObject> content;
  Handle<GameObject> viewport;  // empty: this object
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second

  // Raised with the vertical normalized position whenever the content moves.
  Event<float> onValueChanged;

  // 1 at the top, 0 at the bottom (1 when there is nothing to scroll).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Puts the content's anchored y there (kept within the ends) and stops any glide.
  void SetVerticalPosition(float anchoredY);
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Extents {
    float viewBottom = 0, viewHeight = 0, contentBottom = 0, contentHeight = 0;
    float unitsPerAnchored = 1;  // canvas units the content moves per unit of anchored y
  };
  bool Measure(Extents& out) const;
  // Moves the content by canvas units within the ends; true when an end stopped it.
  bool MoveBy(float canvasDelta);

  float velocity_ = 0.0f;
  float frameDrag_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace engine::ui
