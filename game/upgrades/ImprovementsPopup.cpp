/*
 * Opens and closes the improvements panel from its buttons. Both overrides run the Popup step
 * first, then switch the canvas blur and the panel.
 */
#include "game/upgrades/ImprovementsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/popups/MainCanvasController.h"

namespace kestrune {

void ImprovementsPopup::Start() {
  if (openButton) connections_ += openButton->onClick.Connect([this] { OpenPopup(); });
  if (closeButton) connections_ += closeButton->onClick.Connect([this] { ClosePopup(); });
  if (closeField) connections_ += closeField->onClick.Connect([this] { ClosePopup(); });
}

void ImprovementsPopup::OpenPopup() {
  Popup::OpenPopup();
  // Without a canvas controller only the blur is skipped; the panel still opens.
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOn();
  if (panel) panel->SetActive(true);
}

void ImprovementsPopup::ClosePopup() {
  Popup::ClosePopup();
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOff();
  if (panel) panel->SetActive(false);
}

}  // namespace kestrune
