/*
 * Connects the button found in OnCreate to a handler that gives the map's scene number to the
 * LoadingScreen; without a loading screen a press only logs a warning and loads nothing.
 */
#include "game/locations/LevelMapTrans.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/flow/LoadingScreen.h"

namespace kestrune {

void LevelMapTrans::OnCreate() { _button = gameObject().GetComponent<engine::ui::Button>(); }

void LevelMapTrans::Start() {
  if (_button) click_ = _button->onClick.Connect([this] { LoadLevelMap(); });
}

void LevelMapTrans::LoadLevelMap() {
  if (LoadingScreen* screen = LoadingScreen::Instance()) {
    screen->LoadScene(levelMapBuildIndex);
    return;
  }
  engine::log::Warning("No loading screen to fade to the level map");
}

}  // namespace kestrune
