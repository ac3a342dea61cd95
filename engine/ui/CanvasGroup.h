#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Opacity and touch settings for a whole subtree. Groups nest: opacity multiplies, interactable and
// blocksRaycasts must hold for every group above, up to a group that ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The state inside `group` for a subtree whose surroundings give this state.
  GroupState Under(const CanvasGroup& group) const;
};

// What the enabled groups on the object and its parents make of it.
GroupState EffectiveGroup(const GameObject& object);

}  // namespace engine::ui
