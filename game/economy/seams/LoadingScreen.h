#pragma once
// Minimal form until the loading screen lands: the way back from the level map.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace kestrune {

struct LoadingScreenSeam {
  // The loading screen installs its fade back to the saved location here.
  static inline std::function<void()> handler;

  static void MoveToPreviousScene() {
    if (handler) {
      handler();
      return;
    }
    // Without a loading screen: straight back to the saved location, without a fade.
    int scene = engine::services().prefs().GetInt("Scene", 2);
    engine::log::Info("No loading screen: loading scene " + std::to_string(scene) + " directly");
    if (auto* world = engine::World::current()) world->LoadScene(scene);
  }
};

}  // namespace kestrune
