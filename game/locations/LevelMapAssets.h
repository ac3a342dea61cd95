#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/locations/Locations.h"

namespace kestrune::level_map {

// Designer data and a marker of the map that no game rule reads: the plots carry their own scene
// numbers through LevelMapSceneController and their own pictures.

struct SceneByType {
  Locations Location = Locations::None;
  int Scene = 0;
};

struct LevelMapScenesSO {
  std::vector<SceneByType> ScenesByType;

  // The scene of the first record for the location, or -1.
  int ReturnScene(Locations location) const {
    for (const SceneByType& record : ScenesByType) {
      if (record.Location == location) return record.Scene;
    }
    return -1;
  }
};

struct LevelMapIcons {
  std::string House;
  std::string Forest;
  std::string Gym;
  std::string Minecraft;
};

class LevelMapButton : public engine::Component {};

}  // namespace kestrune::level_map
