#include "scenes/location/Layers.h"

namespace scenes {

void AddAudioLayer(LocationContext& /*context*/) {}

}  // namespace scenes
