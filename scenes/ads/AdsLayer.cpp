#include "scenes/location/Layers.h"

namespace scenes {

void AddAdsLayer(LocationContext& /*context*/) {}

}  // namespace scenes
