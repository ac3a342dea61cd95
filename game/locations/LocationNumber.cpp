/*
 * Gives the current location its order number among those entered so far and keeps it in saved
 * values keyed by the location's name. OnCreate publishes the component, settles the number and
 * stores the scene's build index; Start relies on that number for the level-start notice.
 */
#include "game/locations/LocationNumber.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "game/sdk/Plumix.h"

namespace kestrune {
namespace {

engine::Handle<LocationNumber>& Slot() {
  static engine::Handle<LocationNumber>* slot = [] {
    auto* s = new engine::Handle<LocationNumber>();
    engine::RegisterStaticReset([s] { s->reset(); });
    return s;
  }();
  return *slot;
}

}  // namespace

LocationNumber* LocationNumber::instance() { return Slot().get(); }

void LocationNumber::OnCreate() {
  Slot() = engine::Handle<LocationNumber>(this);
  const std::string loc = hc_kestrune_core::EnumName(location);
  _currentLocatinNumber.emplace(loc + "_number", kNotNumbered);
  _locationCount.emplace("locationCount", 0);
  _isLocationStarted.emplace("locationStarted" + loc, false);

  // Only a location still at 500 takes a number. With a saved count of 2, the count goes to 3 and
  // the location becomes number 3; on later entries neither value changes.
  if (_currentLocatinNumber->Value() == kNotNumbered) {
    _locationCount->SetValue(_locationCount->Value() + 1);
    _currentLocatinNumber->SetValue(_locationCount->Value());
  }
  locationNumber = _currentLocatinNumber->Value();
  engine::services().prefs().SetInt("Scene", gameObject().scene().buildIndex());
}

void LocationNumber::Start() {
  // The started flag is never set, so every start of the scene sends the notice.
  if (!_isLocationStarted->Value()) plumix_sdk::Plumix::NotifyLevelStart(locationNumber);
}

}  // namespace kestrune
