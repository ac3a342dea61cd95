/*
 * Asks LevelManager for the current level, starts loading it in the background and holds its
 * activation until the delay has passed.
 */
#include "game/flow/LoadingScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/LevelManager.h"

namespace kestrune::system {

void LoadingScene::Start() {
  auto* levels = managers::LevelManager::Instance();
  if (!levels) {
    engine::log::Error("LoadingScene: no LevelManager to tell the current level");
    return;
  }
  StartRoutine(LoadRoutine(levels->CurrentLevel()));
}

engine::Routine LoadingScene::LoadRoutine(int buildIndex) {
  load_ = world().LoadSceneAsync(buildIndex);
  // Set before the first wait, so that a quick load cannot show the scene ahead of secondsToLoad.
  load_->allowSceneActivation = false;
  co_await engine::Seconds{secondsToLoad};
  load_->allowSceneActivation = true;
}

}  // namespace kestrune::system
