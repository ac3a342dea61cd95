#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace kestrune {

// The level map's way back: fades to the location saved under "Scene".
class BackButton : public engine::Component {
 public:
  void OnCreate() override;
  void Start() override;

 private:
  engine::Handle<engine::ui::Button> _button;
};

}  // namespace kestrune
