#include "game/locations/AvailableLocations.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/locations/LocationNumber.h"
#include "game/upgrades/subscribers/SubscribersBar.h"

namespace kestrune::choose_location {
namespace {

using level_map::Locations;

constexpr Locations kChoosable[] = {Locations::Forest, Locations::Gym, Locations::Minecraft};

std::shared_ptr<AvailableLocations::Dictionary> EveryLocationChoosable() {
  auto all = std::make_shared<AvailableLocations::Dictionary>();
  for (Locations location : kChoosable) (*all)[location] = true;
  return all;
}

}  // namespace

void AvailableLocations::OnCreate() {
  PersistentSingleton::OnCreate();
  if (!IsOwner()) return;
  _availableLocations.emplace("availableLocations", nullptr);
  _newLocationAvailable.emplace("newLocationAvailable", false);
  _isSaved.emplace("locationsSaved", false);
  random_.seed(engine::services().seed());

  if (!_isSaved->Value()) {
    _availableLocations->SetValue(EveryLocationChoosable());
    _isSaved->SetValue(true);
  } else if (!_availableLocations->Value()) {
    // The saved list could not be read. Offering everything again is safe: the map marks the
    // locations that already stand on its slots as taken when it starts.
    engine::log::Warning("The saved \"availableLocations\" is missing or unreadable; every location is offered again");
    _availableLocations->SetValue(EveryLocationChoosable());
  }
  RefillDraw();
  // A flag left from a game that earned more than it could choose would open an empty choice.
  if (_newLocationAvailable->Value() && ChoosableCount() == 0) NewLocationSet();
}

void AvailableLocations::OnEnable() {
  if (!IsOwner()) return;
  full_ = SubscribersBar::OnSubscribersFull.Connect([this] { GetNextLocation(); });
}

void AvailableLocations::OnDisable() { full_.Disconnect(); }

bool AvailableLocations::IsChoosable(Locations location) const {
  if (!_availableLocations || !_availableLocations->Value()) return false;
  const Dictionary& saved = *_availableLocations->Value();
  auto it = saved.find(location);
  return it != saved.end() && it->second;
}

int AvailableLocations::ChoosableCount() const {
  int count = 0;
  for (Locations location : kChoosable) count += IsChoosable(location) ? 1 : 0;
  return count;
}

void AvailableLocations::RefillDraw() {
  _locations.clear();
  for (Locations location : kChoosable) {
    if (IsChoosable(location)) _locations.push_back(location);
  }
}

void AvailableLocations::GetNextLocation() {
  if (!_newLocationAvailable || ChoosableCount() == 0) return;
  LocationNumber* here = LocationNumber::instance();
  if (!here) {
    engine::log::Warning("A subscribers goal outside a location earns nothing");
    return;
  }
  // The bar repeats its goal on every gain until the reward is claimed; only the first counts.
  hc_kestrune_core::SavableValue<bool> earned("nextLocationEarned" + hc_kestrune_core::EnumName(here->CurrentLocation()),
                                              false);
  if (earned.Value()) return;
  // The flag first: a stop between the two writes may let the goal earn again, never lose it.
  _newLocationAvailable->SetValue(true);
  earned.SetValue(true);
}

bool AvailableLocations::IsNewLocationOpened() const {
  return _newLocationAvailable && _newLocationAvailable->Value() && ChoosableCount() > 0;
}

AvailableLocations::Locations AvailableLocations::ReturnLocation() {
  if (_locations.empty()) return Locations::None;
  std::uniform_int_distribution<std::size_t> pick(0, _locations.size() - 1);
  auto it = _locations.begin() + static_cast<std::ptrdiff_t>(pick(random_));
  Locations location = *it;
  _locations.erase(it);
  return location;
}

void AvailableLocations::SetChosenLocation(Locations location) {
  if (!_availableLocations || location == Locations::None || location == Locations::House) return;
  // The earned flag goes first: should the game stop before the list is saved, the map finds the
  // location on its slot and marks it taken, rather than offering one more.
  NewLocationSet();
  auto saved = std::make_shared<Dictionary>(_availableLocations->Value() ? *_availableLocations->Value() : Dictionary{});
  (*saved)[location] = false;
  _availableLocations->SetValue(std::move(saved));
  RefillDraw();
}

void AvailableLocations::NewLocationSet() {
  if (_newLocationAvailable) _newLocationAvailable->SetValue(false);
}

}  // namespace kestrune::choose_location
