#pragma once

namespace engine {
class World;
}

namespace scenes {

// Registers every scene of the game with the world, by build index.
void RegisterGameScenes(engine::World& world);

}  // namespace scenes
