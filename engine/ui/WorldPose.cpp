/*
 * Resolves where an object stands in the world by folding its ancestors' transforms from the root
 * down, with Apply carrying each child's position through the pose built so far.
 */
#include "engine/ui/WorldPose.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Scale comes before rotation. With position (5,5), scale (2,2) and rotation 90, local (1,0)
// becomes (2,0), turns to (0,2) and lands at (5,7).
Vec2 WorldPose::Apply(Vec2 local) const {
  float rad = rotation * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(rad);
  float s = std::sin(rad);
  Vec2 scaled{local.x * scale.x, local.y * scale.y};
  return {position.x + c * scaled.x - s * scaled.y, position.y + s * scaled.x + c * scaled.y};
}

WorldPose ResolveWorldPose(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  WorldPose pose;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform& rt = (*it)->rect();
    WorldPose next;
    // The parent's pose places the object, so its own scale and rotation affect its children but
    // not its own position.
    next.position = pose.Apply(rt.anchoredPosition);
    next.scale = {pose.scale.x * rt.localScale.x, pose.scale.y * rt.localScale.y};
    next.rotation = pose.rotation + rt.localRotation;
    pose = next;
  }
  return pose;
}

}  // namespace engine::ui
