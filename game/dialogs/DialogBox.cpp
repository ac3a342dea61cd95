/*
 * Animates the box height from its present value to the one the new message needs, with SetText
 * starting the Grow routine and GrowDialogBoxInstantly cutting it short.
 */
#include "game/dialogs/DialogBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kButtonHeight = 100.0f;
}

void DialogBox::SetHeight(float height) {
  if (engine::GameObject* box = dialogBoxRectTransform.get()) box->rect().sizeDelta.y = height;
}

void DialogBox::SetText(const std::string& text, bool haveButton) {
  engine::ui::Text* measure = textComponent.get();
  engine::GameObject* box = dialogBoxRectTransform.get();
  if (!measure || !box) return;
  measure->text = text;
  initialHeight = box->rect().sizeDelta.y;
  // With a text height of 60, an offSet of -20 and no button, the box ends at 80.
  finalHeight = measure->preferredHeight() - offSet + (haveButton ? kButtonHeight : 0.0f);
  StopAllRoutines();
  StartRoutine(Grow());
}

void DialogBox::GrowDialogBoxInstantly() {
  // Stopped first, or the routine would overwrite the height on its next frame.
  StopAllRoutines();
  SetHeight(finalHeight);
}

engine::Routine DialogBox::Grow() {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    SetHeight(initialHeight + (finalHeight - initialHeight) * elapsed / duration);
    co_await engine::NextFrame{};
    elapsed += time().deltaTime;
  }
  // Lands exactly on the target, also when duration is zero and the loop never runs.
  SetHeight(finalHeight);
}
