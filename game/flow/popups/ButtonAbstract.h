#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace kestrune {

// The base of simple buttons: the button on the same object, found when created. Subclasses that
// override OnCreate call the base first.
class ButtonAbstract : public engine::Component {
 public:
  // Adds a click handler; it stays until this component goes.
  void AssignButton(std::function<void()> handler);

  void OnCreate() override;

 protected:
  engine::Handle<engine::ui::Button> _button;

 private:
  engine::Connections handlers_;
};

}  // namespace kestrune
