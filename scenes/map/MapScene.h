#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Scene 1: the level map.
void BuildMapScene(engine::Scene& scene);

}  // namespace scenes
