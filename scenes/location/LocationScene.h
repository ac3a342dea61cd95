#pragma once
#include "scenes/location/LocationContext.h"

namespace engine {
class Scene;
}

namespace scenes {

// A location scene: the common base, then every subsystem's layer.
void BuildLocationScene(engine::Scene& scene, LocationId location);

}  // namespace scenes
