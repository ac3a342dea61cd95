#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace scenes {

// The first-run privacy popup of the boot scene: its accept button tells the loading screen, and the
// popup goes. When the terms were accepted on an earlier run it removes itself at once.
class PrivacyAcceptPopup : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> acceptButton;

  void Start() override;

 private:
  void Accept();

  engine::Connections connections_;
};

}  // namespace scenes
