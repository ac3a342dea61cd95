#pragma once
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  Vec2 position{};        // canvas units
  Vec2 pressPosition{};   // where the pointer went down, canvas units
  Vec2 delta{};           // since the previous notice, canvas units
  Vec2 screenPosition{};  // pixels, origin bottom left
  GameObject* target = nullptr;  // what caught the touch under the pointer, if anything
};

// Mixed into a component to take pointer notices for its object. The touch that lands on an element
// goes to the nearest handler on it or above it; up goes to the handler that got the down, click only
// when the up lands on the same handler. A handler that wants drags receives them after the pointer has
// moved a few units; when it is not the pressed handler, the press is released without a click.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  // While held: the pointer left or came back over the pressed handler.
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine::ui
