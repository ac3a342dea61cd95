#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/flow/popups/Popup.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// The panel of hard-currency improvements, opened from its HUD button.
class ImprovementsPopup : public Popup {
 public:
  // Designer fields; every button is optional.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::ui::Button> openButton;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Button> closeField;

  void OpenPopup() override;
  void ClosePopup() override;
  void Start() override;

 private:
  engine::Connections connections_;
};

}  // namespace kestrune
