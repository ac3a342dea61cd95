/*
 * Plays the main canvas's hide and show clips for two independent causes: dialogs, through
 * DialogManager's event, and popups, through BlurOn and BlurOff. Popups also switch the blur
 * object.
 */
#include "game/flow/popups/MainCanvasController.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "game/dialogs/DialogManager.h"

namespace kestrune {
namespace {

engine::Handle<MainCanvasController>& Slot() {
  static engine::Handle<MainCanvasController>* slot = [] {
    auto* s = new engine::Handle<MainCanvasController>();
    engine::RegisterStaticReset([s] { s->reset(); });
    return s;
  }();
  return *slot;
}

}  // namespace

MainCanvasController* MainCanvasController::instance() { return Slot().get(); }

void MainCanvasController::OnCreate() {
  // The newest controller takes the slot, so one created with a new scene replaces the earlier
  // one.
  Slot() = engine::Handle<MainCanvasController>(this);
  _animation = gameObject().GetComponent<engine::Animation>();
  if (blur) blur->SetActive(false);
}

void MainCanvasController::OnEnable() {
  // The flag is true when a dialog starts, which hides the elements, and false brings them back.
  connections_ += DialogManager::OnDialogStarted.Connect([this](bool active, Dialogs) {
    Play(active ? "HideAllUIElements" : "ShowAllUIElements");
  });
}

void MainCanvasController::OnDisable() { connections_.Clear(); }

void MainCanvasController::Play(const char* clip) {
  if (_animation) _animation->Play(clip);
}

void MainCanvasController::BlurOn() {
  // Calls are not counted: after two BlurOn calls a single BlurOff removes the blur, and repeats
  // do not replay the clip.
  if (_isBlurOn) return;
  Play("HideElementsForPopup");
  if (blur) blur->SetActive(true);
  _isBlurOn = true;
}

void MainCanvasController::BlurOff() {
  if (!_isBlurOn) return;
  Play("ShowElementsAfterPopup");
  if (blur) blur->SetActive(false);
  _isBlurOn = false;
}

}  // namespace kestrune
