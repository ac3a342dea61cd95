/*
 * Translates between locations and scene numbers; the reverse search asks GetScene, so both
 * directions use the same fields.
 */
#include "game/locations/LevelMapSceneController.h"

#include "game/flow/ArgumentOutOfRange.h"

namespace kestrune::level_map {

int LevelMapSceneController::GetScene(Locations location) const {
  switch (location) {
    case Locations::House: return houseBuildIndex;
    case Locations::Forest: return forestBuildIndex;
    case Locations::Gym: return gymBuildIndex;
    case Locations::Minecraft: return minecraftBuildIndex;
    case Locations::None: return -1;
  }
  flow_detail::ReportArgumentOutOfRange("location", static_cast<long long>(location));
  return -1;
}

Locations LevelMapSceneController::LocationOfScene(int buildIndex) const {
  // None is left out, so -1 is not matched through it. If two locations share a number, the
  // earlier one here is returned.
  for (Locations location : {Locations::House, Locations::Forest, Locations::Gym, Locations::Minecraft}) {
    if (GetScene(location) == buildIndex) return location;
  }
  return Locations::None;
}

}  // namespace kestrune::level_map
