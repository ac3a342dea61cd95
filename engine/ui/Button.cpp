/*
 * Tracks a press for its looks and raises events for presses and clicks; the two are separate, so
 * a click tests interactability afresh and never reads the pressed flags.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && EffectiveGroup(gameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) {
    if (isActiveAndEnabled()) onDisabledPointerDown.Raise();
    return;
  }
  pressed_ = true;
  inside_ = true;
  onPointerDown.Raise();
}

void Button::OnPointerUp(const PointerEventData&) { pressed_ = inside_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerExit(const PointerEventData&) { inside_ = false; }
// Coming back restores the pressed look only if the press began on this button.
void Button::OnPointerEnter(const PointerEventData&) { inside_ = pressed_; }
void Button::OnDisable() { pressed_ = inside_ = false; }

}  // namespace engine::ui
