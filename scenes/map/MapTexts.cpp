/*
 * Maps a location to its name on the map, once as a text ID and once in English; both treat None
 * as the House.
 */
#include "scenes/map/MapTexts.h"

namespace scenes::map {

using kestrune::LocalizationTextID;
using kestrune::level_map::Locations;

// There is no default case, so a compiler can warn when a new location is missing here.
LocalizationTextID NameText(Locations location) {
  switch (location) {
    case Locations::Forest: return LocalizationTextID::map_nameForest;
    case Locations::Gym: return LocalizationTextID::map_nameGym;
    case Locations::Minecraft: return LocalizationTextID::map_nameMinecraft;
    case Locations::House:
    case Locations::None: break;
  }
  return LocalizationTextID::map_nameHome;
}

std::string EnglishName(Locations location) {
  switch (location) {
    case Locations::Forest: return "Forest";
    case Locations::Gym: return "Gym";
    case Locations::Minecraft: return "Minecraft";
    case Locations::House:
    case Locations::None: break;
  }
  return "Home";
}

}  // namespace scenes::map
