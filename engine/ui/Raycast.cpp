/*
 * Finds which element a touch lands on by walking the canvases in draw order, then climbs its
 * parents to find the component that handles it.
 */
#include "engine/ui/Raycast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Walk.h"

namespace engine::ui {

GameObject* RaycastTopmost(World& world, Vec2 p) {
  const GameObject* top = nullptr;
  WalkCanvases(world, [&](const DrawItem& item) {
    const Graphic* g = item.graphic;
    if (!g || !g->raycastTarget || !item.blocksRaycasts) return;
    // A masked element catches touches only in its visible part.
    if (!item.rect.Contains(p) || (item.clipped && !item.clip.Contains(p))) return;
    top = item.object;  // later in draw order is on top
  });
  return const_cast<GameObject*>(top);
}

PointerHandler* AsHandler(Component* component) { return ComponentAs<PointerHandler>(component); }

Component* NearestHandler(GameObject* from, bool wantsDrag) {
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      // Disabled components are passed over, so the search goes on to the next component or the
      // parent. With wantsDrag, handlers that refuse drags are passed over too.
      if (!c->isActiveAndEnabled()) continue;
      PointerHandler* h = AsHandler(c.get());
      if (h && (!wantsDrag || h->WantsDrag())) return c.get();
    }
  }
  return nullptr;
}

}  // namespace engine::ui
