#pragma once
#include "game/core/SingleInstance.h"
#include "game/locations/Locations.h"

namespace kestrune::level_map {

// The scene numbers of the locations, for the map's plots.
class LevelMapSceneController : public hc_kestrune_core::StaticInstance<LevelMapSceneController> {
 public:
  static LevelMapSceneController* instance() { return Instance(); }

  // Designer fields.
  int houseBuildIndex = 2;
  int forestBuildIndex = 3;
  int gymBuildIndex = 4;
  int minecraftBuildIndex = 5;

  // The scene of the location; -1 for None or a value outside the enumeration (logged).
  int GetScene(Locations location) const;
  // The location whose scene has this number; None for any other scene.
  Locations LocationOfScene(int buildIndex) const;
};

}  // namespace kestrune::level_map
