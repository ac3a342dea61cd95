#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/locations/Locations.h"

namespace engine {
class GameObject;
}

namespace kestrune {
class LocaliztedText;
}

namespace kestrune::choose_location {

class ChooseLocationPopup;

// One offered location in the choice window.
class ChooseLocationObject : public engine::Component {
 public:
  // Designer fields.
  std::string gymIcon;
  std::string forestIcon;
  std::string mineCraftIcon;
  engine::Handle<LocaliztedText> title;
  engine::Handle<LocaliztedText> buttonText;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Button> button;

  engine::Handle<ChooseLocationPopup> popup;

  void Init(level_map::Locations location, ChooseLocationPopup* popupObject);
  // The entry's button: builds the location on the map and closes the window.
  void OnButtonPressed();
  level_map::Locations Location() const { return _location; }

  void Start() override;

 private:
  void SetIcon();

  level_map::Locations _location = level_map::Locations::None;
  engine::ScopedConnection click_;
};

// The window on the level map that offers up to `_maxLocationSet` of the locations still free when the
// map levels up. While shown it takes every touch; it never shows without an entry.
class ChooseLocationPopup : public engine::Component {
 public:
  // Designer fields: the template path of one entry, where entries go, the hint shown after the
  // first choice ever.
  std::string chooseLocationWindow;
  engine::Handle<engine::GameObject> parentObject;
  engine::Handle<engine::GameObject> tutor;
  int _maxLocationSet = 2;
  // The window takes touches at once but comes into sight after this delay and fade, so the walk
  // to the next plot can be seen first.
  float showDelay = 0.0f;
  float fadeTime = 0.0f;

  void OpenPopup();
  void ClosePopup();
  bool IsOpen() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(bool shown);
  engine::Routine FadeIn();

  std::optional<hc_kestrune_core::SavableValue<bool>> _tutorialShowed;
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  engine::ScopedConnection levelClaimed_;
  engine::RoutineId fade_{};
};

}  // namespace kestrune::choose_location
