#pragma once
#include <optional>

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// Puts an object outside any canvas at a world point, whatever its parents' placement.
void MoveToWorldPoint(engine::GameObject& object, engine::Vec2 world);
// The pivot of an interface object in canvas units; absent outside a canvas.
std::optional<engine::Vec2> CanvasPoint(const engine::GameObject& object);
// Moves an interface object so that its pivot lands on a canvas point.
void MoveToCanvasPoint(engine::GameObject& object, engine::Vec2 canvas);

}  // namespace kestrune
