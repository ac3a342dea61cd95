#pragma once

namespace engine {
class World;
}

namespace scenes {

// Registers the SDK's consent popup as the object template the settings name, and gives the SDK the
// popup's texts in the device's language.
void RegisterPrivacyPolicyPopup(engine::World& world);

}  // namespace scenes
