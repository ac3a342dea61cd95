#include "scenes/boot/BootScene.h"

#include "engine/core/Scene.h"

namespace scenes {

void BuildBootScene(engine::Scene& scene) { scene.CreateObject("LoadingScreen"); }

}  // namespace scenes
