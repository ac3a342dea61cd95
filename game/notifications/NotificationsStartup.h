#pragma once

namespace engine {
class World;
}

namespace kestrune::notifications {

// The reminders' start-up. Call once, before world.Boot: the launch's cancel runs before the first
// scene loads, and while the game runs the due reminders are shown about once a second.
void StartNotifications(engine::World& world);

}  // namespace kestrune::notifications
