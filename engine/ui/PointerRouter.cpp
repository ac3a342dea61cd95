/*
 * Routes each queued pointer event to interface handlers: the event first updates the input state,
 * then a raycast and the state kept from the press decide who is called. A press lasts from Down
 * to Up and is held as two weak handles, one to the pressed handler and one to the nearest handler
 * that wants drags; both may name the same component. Handler calls can disable or destroy
 * objects, so the handles are resolved again through Live before calls. Press sends a synthetic
 * touch down the same path.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Raycast.h"

namespace engine::ui {

namespace {
// Only live, running handlers hear notices.
PointerHandler* Live(const Handle<Component>& h) {
  Component* c = h.get();
  return c && c->isActiveAndEnabled() ? AsHandler(c) : nullptr;
}
}  // namespace

void PointerRouter::ProcessQueued(World& world, Input& in) {
  in.BeginFrame();
  for (const PointerEvent& e : in.TakeQueued()) Route(world, in, e);
}

void PointerRouter::Route(World& world, Input& in, const PointerEvent& event) {
  in.Apply(event);
  screen_ = in.mousePosition();
  Vec2 p = in.canvasPosition();
  switch (event.type) {
    case PointerEventType::Down:
      Down(world, p);
      break;
    case PointerEventType::Move:
      Move(world, p);
      break;
    case PointerEventType::Up:
      Up(world, p);
      break;
  }
}

void PointerRouter::Reset() { *this = PointerRouter{}; }

// The delta is measured from last_, so last_ must be updated only after the notices of a move are
// built. Down sets it beforehand, which gives the down notice a zero delta.
PointerEventData PointerRouter::Data(Vec2 p, GameObject* target) const {
  PointerEventData d;
  d.position = p;
  d.pressPosition = pressPosition_;
  d.delta = p - last_;
  d.screenPosition = screen_;
  d.target = target;
  return d;
}

void PointerRouter::Down(World& world, Vec2 p) {
  if (held_) Up(world, last_);  // a lost up: finish the old press first
  GameObject* hit = RaycastTopmost(world, p);
  held_ = true;
  dragging_ = false;
  clickable_ = true;
  inside_ = true;
  pressPosition_ = last_ = p;
  press_ = NearestHandler(hit);
  // This can be an ancestor of press_: a press on a handler without drags inside a ScrollRect
  // keeps both until movement decides between them.
  drag_ = NearestHandler(hit, true);
  if (PointerHandler* h = Live(press_)) h->OnPointerDown(Data(p, hit));
}

void PointerRouter::Move(World& world, Vec2 p) {
  if (!held_) {
    last_ = p;
    return;
  }
  // Distance counts from the press point, so slow movement adds up: from (0, 0), reaching (6, 8)
  // is 10 units and starts the drag. Steps taken before that are never delivered as drag deltas.
  if (!dragging_ && Live(drag_) && (p - pressPosition_).Length() >= kDragThreshold) {
    dragging_ = true;
    Live(drag_)->OnBeginDrag(Data(p, nullptr));
    if (press_.get() != drag_.get()) {
      // The drag takes the touch over: the pressed element is released without a click.
      if (PointerHandler* h = Live(press_)) h->OnPointerUp(Data(p, nullptr));
      press_.reset();
      clickable_ = false;
    }
  }
  if (dragging_) {
    if (PointerHandler* h = Live(drag_)) h->OnDrag(Data(p, nullptr));
  }
  if (PointerHandler* h = Live(press_)) {
    GameObject* hit = RaycastTopmost(world, p);
    // Comparing handlers rather than hit objects lets the pointer cross between children of the
    // pressed handler without an exit.
    bool inside = NearestHandler(hit) == press_.get();
    if (inside != inside_) {
      inside_ = inside;
      if (inside) {
        h->OnPointerEnter(Data(p, hit));
      } else {
        h->OnPointerExit(Data(p, hit));
      }
    }
  }
  last_ = p;
}

void PointerRouter::Up(World& world, Vec2 p) {
  if (!held_) return;
  // An up at a new place is played as a move first, so a drag start or an exit still happens
  // before the release.
  if (!(p == last_)) Move(world, p);
  GameObject* hit = RaycastTopmost(world, p);
  // The state is copied and cleared before any handler runs, so a handler that routes a new press
  // finds the router idle.
  Handle<Component> press = press_;
  Handle<Component> drag = drag_;
  bool click = clickable_ && press.get() && NearestHandler(hit) == press.get();
  bool wasDragging = dragging_;
  held_ = dragging_ = clickable_ = false;
  press_.reset();
  drag_.reset();
  PointerEventData data = Data(p, hit);
  if (PointerHandler* h = Live(press)) h->OnPointerUp(data);
  if (click) {
    if (PointerHandler* h = Live(press)) h->OnPointerClick(data);
  }
  if (wasDragging) {
    if (PointerHandler* h = Live(drag)) h->OnEndDrag(data);
  }
}

PointerRouter& pointerRouter() {
  // The reset clears the router in place, so references handed out earlier stay valid.
  static PointerRouter* instance = [] {
    auto* r = new PointerRouter();
    RegisterStaticReset([r] { r->Reset(); });
    return r;
  }();
  return *instance;
}

void InstallPointerRouting(World& world) {
  World* w = &world;
  world.AddPreUpdateHook([w] { pointerRouter().ProcessQueued(*w, input()); });
}

PressResult Press(Button& button) {
  GameObject& object = button.gameObject();
  if (!object.activeInHierarchy() || !button.isActiveAndEnabled()) return {false, "not active"};
  if (!button.IsInteractable()) return {false, "not interactable"};
  auto rect = ResolveRect(object);
  if (!rect) return {false, "not inside a canvas"};
  World& world = object.world();
  Vec2 centre = rect->rect.Center();
  GameObject* hit = RaycastTopmost(world, centre);
  if (!hit) return {false, "catches no touches"};
  if (NearestHandler(hit) != &button) return {false, "covered by " + hit->path()};
  Input& in = input();
  // Events carry screen fractions, so the canvas point is converted back before routing.
  Vec2 fraction = in.ScreenToFraction(in.mapping().CanvasToScreen(centre));
  PointerRouter& router = pointerRouter();
  router.Route(world, in, {PointerEventType::Down, fraction});
  router.Route(world, in, {PointerEventType::Up, fraction});
  return {true, {}};
}

}  // namespace engine::ui
