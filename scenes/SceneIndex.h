#pragma once

namespace scenes {

// Build indices of the game's scenes.
enum SceneIndex : int {
  kBoot = 0,
  kLevelMap = 1,
  kHouse = 2,
  kForest = 3,
  kGym = 4,
  kMinecraft = 5,
};

}  // namespace scenes
