/*
 * Keeps one plot's content, shows its building and opens its scene. `location` is the working copy
 * of the saved value: OnCreate loads it, Start shows it and connects the button, and
 * ChangeLocation and PlaceQuietly replace, show and save it. LevelMapController reads the contents
 * in its own Start, so they are loaded earlier, in OnCreate.
 */
#include "game/locations/LevelMapLocations.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/flow/LoadingScreen.h"
#include "game/locations/LevelMapSceneController.h"
#include "game/text/LocaliztedText.h"

namespace kestrune::level_map {
namespace {

// Relies on None being the lowest value and Minecraft the highest; a location added after
// Minecraft would make its plot read as empty until this range is widened.
bool IsMember(Locations value) {
  return value >= Locations::None && value <= Locations::Minecraft;
}

}  // namespace

void LevelMapLocations::OnCreate() {
  _particles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
  _image = gameObject().GetComponent<engine::ui::Image>();
  _button = gameObject().GetComponent<engine::ui::Button>();
  _animation = gameObject().GetComponent<engine::Animation>();
  // The key holds the object's name, so renaming the object cuts the plot off from its saved
  // content.
  _savedLocation.emplace(kKeyPrefix + gameObject().name(), location);
  Locations saved = _savedLocation->Value();
  if (!IsMember(saved)) {
    // A damaged save must not lock the map: the plot reads as empty and the map refills it.
    engine::log::Warning("The map plot " + gameObject().name() + " holds no known location (" +
                         std::to_string(static_cast<int>(saved)) + "); it is taken as empty");
    // Only the working copy becomes None; the saved value stays as it is until the next
    // SaveLocation.
    saved = Locations::None;
  }
  location = saved;
}

void LevelMapLocations::Start() {
  Init();
  if (_button) click_ = _button->onClick.Connect([this] { GoToLocation(); });
}

engine::GameObject* LevelMapLocations::BuildingOf(Locations shown) const {
  switch (shown) {
    case Locations::House: return houseGO.get();
    case Locations::Forest: return forestGO.get();
    case Locations::Gym: return gymGO.get();
    case Locations::Minecraft: return minecraftGO.get();
    case Locations::None: break;
  }
  return nullptr;
}

// Does not hide the building of an earlier location, so new content belongs on an empty plot,
// which is what LevelMapController picks.
void LevelMapLocations::Init() {
  if (!IsMember(location)) {
    flow_detail::ReportArgumentOutOfRange("location", static_cast<long long>(location));
    return;
  }
  if (location == Locations::None) return;
  engine::GameObject* building = BuildingOf(location);
  if (building && !building->activeSelf()) {
    building->SetActive(true);
    // Texts hidden when the language was applied take it now.
    for (LocaliztedText* text : building->GetComponentsInChildren<LocaliztedText>(true)) text->SetChangeableText();
  }
  if (emptyBuilding) emptyBuilding->SetActive(false);
}

void LevelMapLocations::ChangeLocation(Locations newLocation) {
  location = newLocation;
  if (_particles) _particles->Restart();
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::BuildingSound);
  Init();
  if (_animation && _animation->GetClip("Build")) _animation->Play("Build");
  SaveLocation();
}

void LevelMapLocations::PlaceQuietly(Locations newLocation) {
  location = newLocation;
  // The map's Start may call this before or after the plot's own Start; a second Init finds the
  // building active and leaves it alone.
  Init();
  SaveLocation();
}

void LevelMapLocations::SaveLocation() {
  if (_savedLocation) _savedLocation->SetValue(location);
}

void LevelMapLocations::GoToLocation() {
  if (!IsMember(location)) {
    flow_detail::ReportArgumentOutOfRange("location", static_cast<long long>(location));
    return;
  }
  // A tap on an empty plot does nothing, as it has no scene to enter.
  if (location == Locations::None) return;
  LevelMapSceneController* scenes = LevelMapSceneController::instance();
  LoadingScreen* screen = LoadingScreen::Instance();
  if (!scenes || !screen) {
    engine::log::Warning("The map cannot open " + hc_kestrune_core::EnumName(location) +
                         ": no scene list or loading screen");
    return;
  }
  screen->LoadScene(scenes->GetScene(location));
}

}  // namespace kestrune::level_map
