#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// A value between minValue and maxValue, shown by stretching `fillRect` and moving `handleRect` along
// the slider (their anchors follow the value). An interactable slider follows the pointer on press
// and drag, across the fill rectangle's parent (or the slider itself without a fill).
class Slider : public Component, public PointerHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  Handle<GameObject> fillRect;
  Handle<GameObject> handleRect;

  // Raised with the new value whenever SetValue or the pointer changes it.
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  bool IsInteractable() const;

  void OnCreate() override;
  void OnPointerDown(const PointerEventData& e) override;
  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void FollowPointer(Vec2 canvasPoint);

  float value_ = 0.0f;
};

}  // namespace engine::ui
