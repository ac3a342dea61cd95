#include "game/locations/LevelMapGoal.h"

#include <charconv>
#include <string>

#include "engine/core/Services.h"
#include "game/locations/LocationNumber.h"
#include "game/upgrades/subscribers/SubscribersBar.h"

namespace kestrune::level_map {

int GoalOfLocation(Locations location) {
  // Read without binding a saved value: looking at the map must not number a location.
  std::string saved = engine::services().prefs().GetString(hc_kestrune_core::EnumName(location) + "_number", "");
  int number = 1;
  std::from_chars(saved.data(), saved.data() + saved.size(), number);
  const auto& goals = SubscribersBar::kGoals;
  if (number < 1 || number > static_cast<int>(goals.size())) number = 1;
  return goals[static_cast<std::size_t>(number - 1)];
}

}  // namespace kestrune::level_map
