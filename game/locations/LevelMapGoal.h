#pragma once
#include "game/locations/Locations.h"

namespace kestrune::level_map {

// The subscribers goal of a location, by the number it was given when first entered (the first
// location's goal while it has none yet).
int GoalOfLocation(Locations location);

}  // namespace kestrune::level_map
