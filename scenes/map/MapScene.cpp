#include "scenes/map/MapScene.h"

#include "engine/core/Scene.h"

namespace scenes {

void BuildMapScene(engine::Scene& scene) { scene.CreateObject("LevelMap"); }

}  // namespace scenes
