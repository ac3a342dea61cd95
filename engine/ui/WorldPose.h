#pragma once
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Placement of an object outside any canvas: each transform's anchoredPosition is its local position,
// turned and scaled by its parents.
struct WorldPose {
  Vec2 position{};
  Vec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;  // degrees, counter-clockwise

  // A point given in this object's local space.
  Vec2 Apply(Vec2 local) const;
};

WorldPose ResolveWorldPose(const GameObject& object);

}  // namespace engine::ui
