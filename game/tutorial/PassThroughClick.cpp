/*
 * Clears raycastTarget on graphics and blocksRaycasts on canvas groups beneath the component's
 * object, since either one can stop a touch.
 */
#include "game/tutorial/PassThroughClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace kestrune {

void PassThroughClick::Apply() {
  for (auto* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true)) graphic->raycastTarget = false;
  for (auto* group : gameObject().GetComponentsInChildren<engine::ui::CanvasGroup>(true)) group->blocksRaycasts = false;
}

}  // namespace kestrune
