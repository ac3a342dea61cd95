#pragma once
#include "game/locations/Locations.h"

namespace engine {
class GameObject;
}

namespace kestrune::level_map {
class LevelMapController;
}

namespace scenes::map {

// The pieces of the level map scene, each built under the map's canvas.

// The plots along the path (House first), the path's dots and the level clips that light it.
// `cameFrom` carries the "you are here" pin.
void AddPlotsAndPath(engine::GameObject* canvas, kestrune::level_map::LevelMapController& controller,
                     kestrune::level_map::Locations cameFrom);
// The window that offers the next location, its entry template and the one-time hint.
void AddChoosePopup(engine::GameObject* canvas);
// Clouds and birds over the map's landscape.
void AddScenery(engine::GameObject* canvas);

}  // namespace scenes::map
