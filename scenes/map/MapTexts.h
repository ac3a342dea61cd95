#pragma once
#include <string>

#include "game/locations/Locations.h"
#include "game/text/LocalizationTextID.h"

namespace scenes::map {

// The localized name of a location on the map, and the English one shown until the table is read.
kestrune::LocalizationTextID NameText(kestrune::level_map::Locations location);
std::string EnglishName(kestrune::level_map::Locations location);

}  // namespace scenes::map
