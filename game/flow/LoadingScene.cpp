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
  // Asked here rather than inside the routine, so a bad saved level fails where it can be caught.
  StartRoutine(LoadRoutine(levels->CurrentLevel()));
}

engine::Routine LoadingScene::LoadRoutine(int buildIndex) {
  auto load = world().LoadSceneAsync(buildIndex);
  load->allowSceneActivation = false;
  co_await engine::Seconds{secondsToLoad};
  load->allowSceneActivation = true;
}

}  // namespace kestrune::system
