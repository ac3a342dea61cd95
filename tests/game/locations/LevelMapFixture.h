/*
 * Builds a small level map in code so that tests can play the way from a full subscribers bar to a
 * new building. ReachGoalIn sets up a location and raises the goal event, OpenMap loads a new map
 * scene through BuildMap, and Choose presses an entry in the choice window. Progress passes
 * between these steps through the saved prefs, which outlive the scenes. The plot, entry and sound
 * helpers read objects that BuildMap creates, so OpenMap has to come first.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/locations/AvailableLocations.h"
#include "game/locations/ChooseLocationPopup.h"
#include "game/locations/LevelMapController.h"
#include "game/locations/LevelMapLocations.h"
#include "game/locations/LocationNumber.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "tests/game/audio/AudioFixture.h"

namespace level_map_testing {

using kestrune::choose_location::AvailableLocations;
using kestrune::choose_location::ChooseLocationObject;
using kestrune::choose_location::ChooseLocationPopup;
using kestrune::level_map::LevelMapController;
using kestrune::level_map::LevelMapLocations;
using kestrune::level_map::Locations;

// A small level map: the list of locations, four plots with a building per location, the level
// clips (empty, so only their names are played) and the choice window with its entry template.
class LevelMapFixture : public audio_testing::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
  }

  static std::string Name(Locations l) { return kestrune::hc_kestrune_core::EnumName(l); }
  // A key that was never written reads as "<absent>", which tells it apart from one saved as "0"
  // or "false".
  std::string Pref(const std::string& key) { return engine::services().prefs().GetString(key, "<absent>"); }

  // A location scene's list and location number, then a goal reached there.
  void ReachGoalIn(Locations location) {
    {
      // The location is set inside this block, which closes before the frame below, so the
      // component's first run already finds it.
      engine::World::Construction scope(world());
      EnsureList();
      scene().CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = location;
    }
    Frames(1);
    // Raised after the frame, when the list and the location number have had their first run and
    // can answer the goal.
    kestrune::SubscribersBar::OnSubscribersFull.Raise();
  }

  void EnsureList() {
    // Location scenes and the map both need the list; whichever comes first creates it, and the
    // other uses that one.
    if (!AvailableLocations::instance()) scene().CreateObject("AvailableLocations")->AddComponent<AvailableLocations>();
  }

  // The map scene as the game builds it, in a fresh scene of the world.
  void OpenMap(std::array<const char*, 4> plotNames = {"Slot1", "Slot2", "Slot3", "Slot4"}) {
    // The names are captured by copy because the registered builder outlives this call; a
    // reference would dangle on a later load.
    world().RegisterScene(1, "Map", [this, plotNames](engine::Scene&) { BuildMap(plotNames); });
    world().LoadSceneNow(1);
    Frames(1);
  }

  void BuildMap(const std::array<const char*, 4>& plotNames) {
    AddManager({SoundRow(Sounds::BuildingSound)});
    EnsureList();
    engine::GameObject* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* mapObject = scene().CreateObject("LevelMap");
    controller_ = mapObject->AddComponent<LevelMapController>();
    animation_ = mapObject->AddComponent<engine::Animation>();
    // A bare number is the clip of a level at rest, the others lead to a new level. The way to
    // level 4 starts from 2, not from 3.
    for (const char* clip : {"1", "2", "3", "4", "from_1_to_2", "from_2_to_3", "from_2_to_4"}) {
      animation_->AddClip(engine::AnimationClip(clip, 10.0f));
    }
    controller_->_animation = animation_;
    // The order matters: PlotContent and Shows take this index, and level n is reached by filling
    // index n - 1. Only index 0 starts out as the House.
    for (int i = 0; i < 4; ++i) controller_->levelMapLocations.emplace_back(AddPlot(canvas, plotNames[i], i == 0));

    // Makes one entry under the given parent each time it is used. The popup asks for it by name,
    // so this name and chooseLocationWindow below must match.
    world().resources().RegisterTemplate("Entry", [](engine::GameObject* parent) {
      engine::GameObject* entry = parent->AddChild("Entry");
      entry->rect().sizeDelta = {300, 300};
      auto* object = entry->AddComponent<ChooseLocationObject>();
      object->forestIcon = "forest";
      object->gymIcon = "gym";
      object->mineCraftIcon = "minecraft";
      object->icon = entry->AddChild("Icon")->AddComponent<engine::ui::Image>();
      engine::GameObject* button = entry->AddChild("Button");
      button->rect().Stretch();
      button->AddComponent<engine::ui::Image>();
      object->button = button->AddComponent<engine::ui::Button>();
      return entry;
    });
    engine::GameObject* window = canvas->AddChild("ChooseLocationPopup");
    window->rect().Stretch();
    auto* group = window->AddComponent<engine::ui::CanvasGroup>();
    // The window starts invisible and lets touches through, so a test that finds it open knows the
    // popup itself opened it.
    group->alpha = 0.0f;
    group->interactable = group->blocksRaycasts = false;
    engine::GameObject* entries = window->AddChild("Entries");
    entries->rect().Stretch();
    auto* row = entries->AddComponent<engine::ui::LayoutGroup>();
    row->axis = engine::ui::LayoutGroup::Axis::Horizontal;
    row->spacing = 20.0f;
    engine::GameObject* hint = canvas->AddChild("Hint");
    // Off from the start, so that seeing it active proves a choice turned it on.
    hint->SetActive(false);
    popup_ = window->AddComponent<ChooseLocationPopup>();
    popup_->chooseLocationWindow = "Entry";
    popup_->parentObject = entries;
    popup_->tutor = hint;
  }

  LevelMapLocations* AddPlot(engine::GameObject* canvas, const char* name, bool house) {
    engine::GameObject* plot = canvas->AddChild(name);
    plot->rect().sizeDelta = {200, 200};
    plot->AddComponent<engine::ui::Image>();
    plot->AddComponent<engine::ui::Button>();
    // With playOnAwake off, particles found playing were started by a choice and not by loading
    // the scene.
    plot->AddChild("Particles")->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    auto* slot = plot->AddComponent<LevelMapLocations>();
    // The other plots start at None and get their location from the prefs or from a choice.
    slot->location = house ? Locations::House : Locations::None;
    slot->emptyBuilding = plot->AddChild("Empty");
    // Every plot carries all four buildings, switched off, and the pairs tie each one to its field
    // in the slot. The objects are named after the location because Shows finds them by that name.
    for (auto [field, location] : {std::pair{&slot->houseGO, Locations::House}, {&slot->forestGO, Locations::Forest},
                                   {&slot->gymGO, Locations::Gym}, {&slot->minecraftGO, Locations::Minecraft}}) {
      engine::GameObject* building = plot->AddChild(Name(location));
      building->SetActive(false);
      *field = building;
    }
    return slot;
  }

  std::vector<ChooseLocationObject*> Entries() {
    std::vector<ChooseLocationObject*> out;
    if (!popup_ || !popup_->parentObject) return out;
    for (const auto& child : popup_->parentObject->children()) {
      // An entry queued for destruction can still be among the children, and counting it would
      // make a cleared window look full.
      if (auto* entry = child->GetComponent<ChooseLocationObject>(); entry && !child->destroyQueued()) out.push_back(entry);
    }
    return out;
  }
  // Presses the entry of that location; false when it is not offered or cannot be pressed.
  bool Choose(Locations location) {
    for (ChooseLocationObject* entry : Entries()) {
      if (entry->Location() == location) {
        // The result is kept before the frame runs, so the return value speaks of the press alone
        // while the choice gets its frame to settle.
        bool ok = engine::ui::Press(*entry->button).ok;
        Frames(1);
        return ok;
      }
    }
    return false;
  }
  // Chooses whatever is offered first.
  Locations ChooseFirst() {
    std::vector<ChooseLocationObject*> entries = Entries();
    if (entries.empty()) return Locations::None;
    // Noted before the press, since the choice closes the window. None comes back for an empty
    // window and for a failed press alike, so callers have one value to check.
    Locations location = entries.front()->Location();
    return Choose(location) ? location : Locations::None;
  }
  // The index runs from 0 to 3, so PlotContent(1) is the second plot.
  Locations PlotContent(int index) { return controller_->levelMapLocations[static_cast<std::size_t>(index)]->CurrentLocation(); }
  // Looks at the building object on screen, where PlotContent reads the location the plot holds;
  // tests compare both to see that they agree.
  bool Shows(int plot, Locations location) {
    engine::GameObject* object = &controller_->levelMapLocations[static_cast<std::size_t>(plot)]->gameObject();
    return object->Find(Name(location))->activeSelf();
  }
  const engine::Handle<engine::AudioSource>& BuildingChannel() {
    // The first row is the building sound, the only one BuildMap hands to the manager.
    return AudioManager::instance()->sounds.front().source;
  }

  // Each BuildMap overwrites these three, so a copy taken before another OpenMap belongs to the
  // earlier map.
  LevelMapController* controller_ = nullptr;
  engine::Animation* animation_ = nullptr;
  ChooseLocationPopup* popup_ = nullptr;
};

}  // namespace level_map_testing
