#pragma once
#include <string>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine::ui {

// A picture in the world, outside any canvas, drawn behind the interface in ascending sortingOrder
// (equal orders in tree order). It is centred on its object's world position.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color{};
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  Vec2 size{1.0f, 1.0f};  // world units, before the object's scale
};

}  // namespace engine::ui
