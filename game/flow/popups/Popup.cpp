/*
 * Shows and hides a popup by changing its canvas group, so the object itself stays active either
 * way. Opening makes the panel usable, plays the sound and then raises OnPopupOpened; closing
 * raises the event first and hides afterwards. OpenPopups finds the shown popups by asking IsOpen,
 * which reads the canvas group, so there is no separate open flag to keep in step.
 */
#include "game/flow/popups/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/PassiveIncome.h"
#include "game/audio/AudioManager.h"

namespace kestrune {

void Popup::OnCreate() {
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void Popup::OnEnable() {
  // ClosePopup does not ask whether the popup is open, so this notice makes closed popups raise
  // OnPopupOpened(false) too.
  closeOnAfkGold_ = PassiveIncome::OnAfkGoldSet.Connect([this] { ClosePopup(); });
}

void Popup::OnDisable() { closeOnAfkGold_.Disconnect(); }

void Popup::OpenPopup() {
  if (_canvasGroup) {
    _canvasGroup->alpha = 1.0f;
    _canvasGroup->interactable = true;
    _canvasGroup->blocksRaycasts = true;
  }
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::PopupSound);
  if (OnPopupOpened.HandlerCount() > 0) OnPopupOpened.Raise(true);
}

void Popup::ClosePopup() {
  // Raised before hiding, so a handler that asks IsOpen() here still gets true for a popup that
  // was showing.
  if (OnPopupOpened.HandlerCount() > 0) OnPopupOpened.Raise(false);
  if (_canvasGroup) {
    _canvasGroup->alpha = 0.0f;
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
  }
}

// Without a canvas group, as before OnCreate, the popup counts as closed.
bool Popup::IsOpen() const { return _canvasGroup && _canvasGroup->alpha > 0.0f && _canvasGroup->blocksRaycasts; }

std::vector<Popup*> OpenPopups(engine::World& world) {
  std::vector<Popup*> open;
  // The list holds plain pointers to scene components and owns none of them.
  for (Popup* popup : world.activeScene().FindObjectsOfType<Popup>()) {
    if (popup->IsOpen()) open.push_back(popup);
  }
  return open;
}

}  // namespace kestrune
