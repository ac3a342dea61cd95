/*
 * Converts between a parent's space and world or canvas points, writing the result to the object's
 * anchored position. The canvas functions depend on a resolved rectangle: without one, reading
 * gives nothing and moving does nothing.
 */
#include "game/economy/Placement.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WorldPose.h"

namespace kestrune {

void MoveToWorldPoint(engine::GameObject& object, engine::Vec2 world) {
  engine::Vec2 local = world;
  if (const engine::GameObject* parent = object.parent()) {
    engine::ui::WorldPose pose = engine::ui::ResolveWorldPose(*parent);
    engine::Vec2 d = world - pose.position;
    // Undoes the parent's rotation before its scale. With the parent at (10, 0), turned 90 degrees
    // and scaled by 2, world (10, 4) becomes (4, 0) and then (2, 0).
    float rad = -pose.rotation * std::numbers::pi_v<float> / 180.0f;
    engine::Vec2 turned{std::cos(rad) * d.x - std::sin(rad) * d.y, std::sin(rad) * d.x + std::cos(rad) * d.y};
    local = {pose.scale.x != 0.0f ? turned.x / pose.scale.x : 0.0f, pose.scale.y != 0.0f ? turned.y / pose.scale.y : 0.0f};
  }
  object.rect().anchoredPosition = local;
}

std::optional<engine::Vec2> CanvasPoint(const engine::GameObject& object) {
  auto resolved = engine::ui::ResolveRect(object);
  if (!resolved) return std::nullopt;
  return resolved->pivot;
}

void MoveToCanvasPoint(engine::GameObject& object, engine::Vec2 canvas) {
  auto resolved = engine::ui::ResolveRect(object);
  if (!resolved) return;
  engine::Vec2 scale{1.0f, 1.0f};
  if (const engine::GameObject* parent = object.parent()) {
    if (auto p = engine::ui::ResolveRect(*parent)) scale = p->scale;
  }
  engine::Vec2 d = canvas - resolved->pivot;
  // Shifts by the remaining distance, so the anchors need not be known; an axis with zero scale
  // stays put.
  engine::Vec2& at = object.rect().anchoredPosition;
  if (scale.x != 0.0f) at.x += d.x / scale.x;
  if (scale.y != 0.0f) at.y += d.y / scale.y;
}

}  // namespace kestrune
