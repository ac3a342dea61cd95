#pragma once
#include "engine/core/Transform.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class PointerHandler;

// The topmost active element under a canvas point that catches touches: an enabled Graphic with
// raycastTarget whose rectangle holds the point, inside any masks, with every canvas group above it
// blocking raycasts. Null when the touch lands on nothing.
GameObject* RaycastTopmost(World& world, Vec2 canvasPoint);

// The first active and enabled pointer handler on the object or above it (with `wantsDrag`, the first
// one that takes drags), as the component that implements it.
Component* NearestHandler(GameObject* from, bool wantsDrag = false);
PointerHandler* AsHandler(Component* component);

}  // namespace engine::ui
