#pragma once
#include "engine/anim/Color.h"
#include "engine/core/Component.h"

namespace engine::ui {

// Something drawn on a canvas. With raycastTarget it also catches touches inside its rectangle.
class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;
};

}  // namespace engine::ui
