#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace plumix_sdk {

// The SDK's start-up. Call once, before world.Boot: reads the settings file (strictly; faults and
// malformed keys are logged by field, never by value) and installs it as the settings asset; right
// after the first scene has loaded, registers the consent, tracking and enabled analytics services
// and creates the persistent Plumix object, whose first run starts them.
void StartSdk(engine::World& world, const std::filesystem::path& settingsFile);
void StartSdk(engine::World& world);

}  // namespace plumix_sdk
