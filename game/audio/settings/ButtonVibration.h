#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace kestrune {

// Click feedback for the button on the same object: a soft haptic tap and the click sound.
class ButtonVibration final : public engine::Component {
 public:
  void ButtonClick();

  void OnCreate() override;
  void Start() override;

 private:
  engine::Handle<engine::ui::Button> _button;
  engine::ScopedConnection click_;
};

}  // namespace kestrune
