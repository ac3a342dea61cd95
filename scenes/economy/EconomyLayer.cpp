#include "scenes/location/Layers.h"

namespace scenes {

void AddEconomyLayer(LocationContext& /*context*/) {}

}  // namespace scenes
