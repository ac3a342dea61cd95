/*
 * Folds the groups on an object's ancestor chain into one state, starting from fully opaque and
 * interactive.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

GroupState GroupState::Under(const CanvasGroup& group) const {
  // Everything gathered from further up is dropped here, which works only because the fold runs
  // from the root down.
  if (group.ignoreParentGroups) return {group.alpha, group.interactable, group.blocksRaycasts};
  return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

GroupState EffectiveGroup(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  GroupState state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (CanvasGroup* g : (*it)->GetComponents<CanvasGroup>()) {
      // A disabled group is passed over, including its ignoreParentGroups.
      if (g->enabled()) state = state.Under(*g);
    }
  }
  return state;
}

}  // namespace engine::ui
