#pragma once

namespace automation {
class Automation;
}
namespace engine {
class World;
}

namespace app {

// Adds the game's subsystems to the automation `state` answer; a subsystem absent from the current
// scene leaves its fields out.
void AddGameStateProviders(automation::Automation& automation, engine::World& world);

}  // namespace app
