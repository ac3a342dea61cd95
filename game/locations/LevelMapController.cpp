/*
 * Brings the plots and the list of locations into agreement at start, counts the level from the
 * plots, and levels up if an earned location waits. LevelUp raises OnLevelClaimed, which opens the
 * choice; the pick returns through CheckForChosenLocation and fills a plot. Settling can fill a
 * plot too, so it must come before the count.
 */
#include "game/locations/LevelMapController.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "game/locations/AvailableLocations.h"
#include "game/locations/LevelMapLocations.h"

namespace kestrune::level_map {

using choose_location::AvailableLocations;

void LevelMapController::OnCreate() {
  StaticInstance::OnCreate();
  _level.emplace("levelMap_level", 1);
}

void LevelMapController::Start() {
  SettlePlots();
  int built = BuiltPlots();
  _level->SetValue(built);
  Play(std::to_string(built));
  AvailableLocations* available = AvailableLocations::instance();
  if (available && available->IsNewLocationOpened() && FirstEmptyPlot()) LevelUp();
}

void LevelMapController::LevelUp() {
  _level->SetValue(_level->Value() + 1);
  // The level is already raised here: with two built plots it goes from 2 to 3 and "from_2_to_3"
  // plays.
  switch (_level->Value()) {
    case 4: Play(thirdAnimation()); break;
    case 3: Play(secondAnimation()); break;
    case 2: Play(firstAnimation()); break;
    default: break;
  }
  OnLevelClaimed.Raise();
}

void LevelMapController::CheckForChosenLocation(Locations location) {
  if (location == Locations::None || PlotOf(location)) return;
  if (LevelMapLocations* plot = FirstEmptyPlot()) plot->ChangeLocation(location);
}

// A choice is saved in steps (the plot, then the list of locations); a game stopped between them
// leaves the two apart. The plots hold what was built, and the list follows them.
void LevelMapController::SettlePlots() {
  AvailableLocations* available = AvailableLocations::instance();
  if (!available) return;
  for (Locations location : {Locations::House, Locations::Forest, Locations::Gym, Locations::Minecraft}) {
    bool onPlot = PlotOf(location) != nullptr;
    if (onPlot && available->IsChoosable(location)) {
      engine::log::Info("The map holds " + hc_kestrune_core::EnumName(location) + "; it is no longer offered");
      // This also clears the earned flag, so a choice cut short after its plot was saved does not
      // open the window again.
      available->SetChosenLocation(location);
    } else if (!onPlot && !available->IsChoosable(location)) {
      // The House is never choosable, so it also comes here when no plot holds it; being first in
      // the list, it takes an empty plot before the others.
      if (LevelMapLocations* plot = FirstEmptyPlot()) {
        engine::log::Info("The chosen " + hc_kestrune_core::EnumName(location) + " is put back on the map");
        plot->PlaceQuietly(location);
      }
    }
  }
}

int LevelMapController::BuiltPlots() const {
  int built = 0;
  for (const auto& plot : levelMapLocations) built += plot && plot->CurrentLocation() != Locations::None ? 1 : 0;
  return built;
}

LevelMapLocations* LevelMapController::PlotOf(Locations location) const {
  for (const auto& plot : levelMapLocations) {
    if (plot && plot->CurrentLocation() == location) return plot.get();
  }
  return nullptr;
}

// An empty plot holds None, so the search for None gives the first empty one in path order.
LevelMapLocations* LevelMapController::FirstEmptyPlot() const { return PlotOf(Locations::None); }

void LevelMapController::Play(const std::string& clip) {
  if (_animation && _animation->GetClip(clip)) _animation->Play(clip);
}

}  // namespace kestrune::level_map
