#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Scene 0: the persistent loading screen and the first-run privacy acceptance.
void BuildBootScene(engine::Scene& scene);

}  // namespace scenes
