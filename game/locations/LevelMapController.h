#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"
#include "game/core/SingleInstance.h"
#include "game/locations/Locations.h"

namespace engine {
class Animation;
}

namespace kestrune::level_map {

class LevelMapLocations;

// The map's level, its path animations and the placing of chosen locations on the plots.
//
// The level is the number of built plots, one more while an earned location waits to be chosen;
// it is written to "levelMap_level" at every start, so arriving again before choosing never raises
// it twice.
class LevelMapController : public hc_kestrune_core::StaticInstance<LevelMapController> {
 public:
  // The map has levelled up: the choice of the next location opens.
  static inline engine::StaticEvent<> OnLevelClaimed;

  // Designer fields: the plots in path order, and the player of the level clips ("1", "2", ... for
  // the resting look of each level, and the transitions below).
  std::vector<engine::Handle<LevelMapLocations>> levelMapLocations;
  engine::Handle<engine::Animation> _animation;

  static std::string firstAnimation() { return "from_1_to_2"; }
  static std::string secondAnimation() { return "from_2_to_3"; }
  static std::string thirdAnimation() { return "from_2_to_4"; }

  int Level() const { return _level->Value(); }
  void LevelUp();
  // Builds the location on the first empty plot; None, or a location already on a plot, is ignored.
  void CheckForChosenLocation(Locations location);

  void OnCreate() override;
  void Start() override;

 private:
  void SettlePlots();
  int BuiltPlots() const;
  LevelMapLocations* PlotOf(Locations location) const;
  LevelMapLocations* FirstEmptyPlot() const;
  void Play(const std::string& clip);

  std::optional<hc_kestrune_core::SavableValue<int>> _level;
};

}  // namespace kestrune::level_map
