#include "game/flow/popups/BackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/flow/LoadingScreen.h"

namespace kestrune {
namespace {

// Shared by every back button, so one that comes again with its scene adds nothing new.
void MoveBack() {
  if (LoadingScreen* screen = LoadingScreen::Instance()) {
    screen->MoveToPreviousScene();
    return;
  }
  engine::log::Warning("No loading screen to fade back to the saved location");
}

}  // namespace

void BackButton::OnCreate() { _button = gameObject().GetComponent<engine::ui::Button>(); }

void BackButton::Start() {
  if (_button) _button->onClick.Connect(MoveBack);
}

}  // namespace kestrune
