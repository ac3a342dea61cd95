#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/core/SavableValue.h"
#include "game/locations/Locations.h"

namespace kestrune {

// The location of this scene and its order number among the locations the player has reached
// (1 for the first). The number is given on the first entry and never changes afterwards.
class LocationNumber : public engine::Component {
 public:
  // A location's saved number before it has been entered.
  static constexpr int kNotNumbered = 500;

  static LocationNumber* instance();

  // Designer field.
  level_map::Locations location = level_map::Locations::House;

  int CurrentLocationNumber() const { return locationNumber; }
  level_map::Locations CurrentLocation() const { return location; }

  void OnCreate() override;
  void Start() override;

  int locationNumber = 0;

 private:
  std::optional<hc_kestrune_core::SavableValue<int>> _currentLocatinNumber;
  std::optional<hc_kestrune_core::SavableValue<int>> _locationCount;
  std::optional<hc_kestrune_core::SavableValue<bool>> _isLocationStarted;
};

}  // namespace kestrune
