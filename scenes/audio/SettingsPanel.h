#pragma once
#include "scenes/location/LocationContext.h"

namespace scenes {

// The settings popup of a location: vibration, music and sound switches and the language button,
// opened from a gear in the top right corner.
void AddSettingsPanel(LocationContext& context);

}  // namespace scenes
