#pragma once
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/SavableValue.h"
#include "game/core/SingleInstance.h"
#include "game/locations/Locations.h"

namespace kestrune::choose_location {

// Which locations the player may still choose, and whether one has been earned and not yet chosen.
// One instance lives across scene loads. The House is never among them: it is always the first.
class AvailableLocations : public hc_kestrune_core::PersistentSingleton<AvailableLocations> {
 public:
  using Locations = level_map::Locations;
  using Dictionary = std::map<Locations, bool>;

  static AvailableLocations* instance() { return Instance(); }

  // The subscribers goal of the current location is reached. Earns a location, at most once per
  // location's goal and only while one is left to choose.
  void GetNextLocation();
  // A location has been earned and there is one to choose.
  bool IsNewLocationOpened() const;
  // Draws one choosable location at random and leaves it out of later draws until the next choice
  // or refill; None when nothing is left.
  Locations ReturnLocation();
  // Puts every choosable location back into the draw.
  void RefillDraw();
  // Records the player's choice: the earned location is spent and the location taken.
  void SetChosenLocation(Locations location);
  // Clears the earned flag.
  void NewLocationSet();

  bool IsChoosable(Locations location) const;
  int ChoosableCount() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsOwner() const { return Instance() == this; }

  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<Dictionary>>> _availableLocations;
  std::optional<hc_kestrune_core::SavableValue<bool>> _isSaved;
  std::optional<hc_kestrune_core::SavableValue<bool>> _newLocationAvailable;
  std::vector<Locations> _locations;
  std::mt19937 random_;
  engine::ScopedConnection full_;
};

}  // namespace kestrune::choose_location
