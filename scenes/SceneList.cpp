/*
 * Ties each build index to the function that builds its scene. Boot and the level map have
 * builders of their own, while the four locations share BuildLocationScene and differ only in the
 * LocationId their lambda passes on.
 */
#include "scenes/SceneList.h"

#include "engine/core/World.h"
#include "scenes/SceneIndex.h"
#include "scenes/boot/BootScene.h"
#include "scenes/location/LocationScene.h"
#include "scenes/map/MapScene.h"

namespace scenes {

void RegisterGameScenes(engine::World& world) {
  world.RegisterScene(kBoot, "Boot", BuildBootScene);
  world.RegisterScene(kLevelMap, "LevelMap", BuildMapScene);
  world.RegisterScene(kHouse, "House", [](engine::Scene& s) { BuildLocationScene(s, LocationId::House); });
  world.RegisterScene(kForest, "Forest", [](engine::Scene& s) { BuildLocationScene(s, LocationId::Forest); });
  world.RegisterScene(kGym, "Gym", [](engine::Scene& s) { BuildLocationScene(s, LocationId::Gym); });
  world.RegisterScene(kMinecraft, "Minecraft",
                      [](engine::Scene& s) { BuildLocationScene(s, LocationId::Minecraft); });
}

}  // namespace scenes
