/*
 * Offers free locations when the map levels up and carries the player's pick back to the map.
 * LevelMapController::OnLevelClaimed leads to OpenPopup, which draws from AvailableLocations and
 * makes one entry per location drawn. Pressing an entry builds the location on a plot, records the
 * choice and closes the window. Hiding changes only the canvas group, so the popup goes on
 * listening for the next level.
 */
#include "game/locations/ChooseLocationPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/locations/AvailableLocations.h"
#include "game/locations/LevelMapController.h"
#include "game/text/LocaliztedText.h"

namespace kestrune::choose_location {

using level_map::LevelMapController;
using level_map::Locations;

void ChooseLocationObject::Init(Locations location, ChooseLocationPopup* popupObject) {
  _location = location;
  popup = engine::Handle<ChooseLocationPopup>(popupObject);
  // Named after its location, so each entry can be told apart (ChooseForest, ChooseGym...).
  gameObject().setName("Choose" + hc_kestrune_core::EnumName(location));
  SetIcon();
}

void ChooseLocationObject::SetIcon() {
  auto look = [this](LocalizationTextID id, const std::string& sprite) {
    if (title) title->SetID(id);
    if (icon) icon->sprite = sprite;
  };
  switch (_location) {
    case Locations::Forest: look(LocalizationTextID::map_nameForest, forestIcon); return;
    case Locations::Gym: look(LocalizationTextID::map_nameGym, gymIcon); return;
    case Locations::Minecraft: look(LocalizationTextID::map_nameMinecraft, mineCraftIcon); return;
    // Neither is ever drawn for a choice, so both keep the template's look without a report; only
    // a value outside the enumeration gets past the switch.
    case Locations::None:
    case Locations::House: return;
  }
  flow_detail::ReportArgumentOutOfRange("location", static_cast<long long>(_location));
}

void ChooseLocationObject::Start() {
  if (button) click_ = button->onClick.Connect([this] { OnButtonPressed(); });
  if (title) title->SetChangeableText();
  if (buttonText) buttonText->SetChangeableText();
}

void ChooseLocationObject::OnButtonPressed() {
  AvailableLocations* available = AvailableLocations::instance();
  // SetChosenLocation makes the location no longer choosable, so a second press on the same entry
  // ends here.
  if (!available || !available->IsChoosable(_location)) return;
  // The plot is saved before the list, so a stop in between never loses the choice.
  if (LevelMapController* map = LevelMapController::Instance()) map->CheckForChosenLocation(_location);
  available->SetChosenLocation(_location);
  if (popup) popup->ClosePopup();
}

void ChooseLocationPopup::OnCreate() {
  // ClosePopup reads this value without a check, so it must be bound before an entry can be
  // pressed.
  _tutorialShowed.emplace("levelMapTutorial", false);
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void ChooseLocationPopup::OnEnable() {
  levelClaimed_ = LevelMapController::OnLevelClaimed.Connect([this] { OpenPopup(); });
}

void ChooseLocationPopup::OnDisable() { levelClaimed_.Disconnect(); }

void ChooseLocationPopup::OpenPopup() {
  AvailableLocations* available = AvailableLocations::instance();
  if (!available) {
    engine::log::Warning("No locations to offer: the choice stays closed");
    return;
  }
  // Each opening draws from every free location, whatever an earlier opening drew.
  available->RefillDraw();
  int offered = 0;
  // Each draw takes its location out of the pool, so the entries of one opening differ. With a
  // limit of 2 and one location left, the second draw gives None and the window shows one entry.
  for (int i = 0; i < _maxLocationSet; ++i) {
    Locations location = available->ReturnLocation();
    if (location == Locations::None) break;
    engine::GameObject* entry = world().Instantiate(chooseLocationWindow, parentObject.get());
    auto* object = entry ? entry->GetComponent<ChooseLocationObject>() : nullptr;
    if (!object) {
      engine::log::Error("ChooseLocationPopup: no entry template at \"" + chooseLocationWindow + "\"");
      // The same template path serves every entry, so the loop stops; entries already made are
      // still shown.
      break;
    }
    object->Init(location, this);
    ++offered;
  }
  // A window without entries would hold every touch with nothing to press.
  if (offered > 0) Show(true);
}

void ChooseLocationPopup::ClosePopup() {
  if (!_tutorialShowed->Value()) {
    if (tutor) tutor->SetActive(true);
    _tutorialShowed->SetValue(true);
  }
  Show(false);
}

// Reads the touch blocking and not the alpha, so the window counts as open even while the delay
// keeps it invisible.
bool ChooseLocationPopup::IsOpen() const { return _canvasGroup && _canvasGroup->blocksRaycasts; }

void ChooseLocationPopup::Show(bool shown) {
  if (!_canvasGroup) return;
  // A fade still running would go on raising the alpha of a window just hidden, so it stops before
  // the new state is set.
  StopRoutine(fade_);
  _canvasGroup->interactable = shown;
  _canvasGroup->blocksRaycasts = shown;
  // With a delay of 1 and no fade, the alpha stays 0 for a second and then jumps to 1; with both
  // at 0 it is 1 at once and no routine starts.
  bool gradual = shown && (showDelay > 0.0f || fadeTime > 0.0f);
  _canvasGroup->alpha = shown && !gradual ? 1.0f : 0.0f;
  if (gradual) fade_ = StartRoutine(FadeIn());
}

engine::Routine ChooseLocationPopup::FadeIn() {
  if (showDelay > 0.0f) co_await engine::Seconds{showDelay};
  // A fadeTime of 0 skips the loop, so the division below never meets a zero.
  for (float t = 0.0f; t < fadeTime; t += time().deltaTime) {
    if (_canvasGroup) _canvasGroup->alpha = t / fadeTime;
    co_await engine::NextFrame{};
  }
  // Inside the loop t stays below fadeTime, so the alpha ends short of 1 until it is set here.
  if (_canvasGroup) _canvasGroup->alpha = 1.0f;
}

}  // namespace kestrune::choose_location
