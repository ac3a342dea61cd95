#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// Clicks when the pointer goes down and comes up on it while it is interactable: its own flag, its
// component enabled, and every canvas group above it interactable.
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  bool dimWhenDisabled = true;  // the renderer greys a button that cannot be pressed

  Event<> onClick;
  Event<> onPointerDown;
  // The pointer went down on it while it could not be pressed (to tell the player why).
  Event<> onDisabledPointerDown;

  bool IsInteractable() const;
  // Held down with the pointer still over it; the renderer draws the pressed look.
  bool isPressed() const { return pressed_ && inside_; }
  bool LooksDisabled() const { return dimWhenDisabled && !IsInteractable(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace engine::ui
