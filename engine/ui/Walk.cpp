#include "engine/ui/Walk.h"

#include <algorithm>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldPose.h"

namespace engine::ui {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x);
  float y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width);
  float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct NodeState {
  ResolvedRect rect;
  GroupState group;
  bool clipped = false;
  Rect clip{};
};

class CanvasWalker {
 public:
  CanvasWalker(const Canvas& canvas, const DrawVisitor& visit) : canvas_(canvas), visit_(visit) {}

  void Root() {
    NodeState root;
    root.rect = CanvasRoot();
    Node(canvas_.gameObject(), root);
  }

 private:
  void Node(const GameObject& object, NodeState state) {
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
      if (g->enabled()) state.group = state.group.Under(*g);
    }
    for (const auto& c : object.components()) Emit(object, *c, state);
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
      state.clip = state.clipped ? Intersect(state.clip, state.rect.rect) : state.rect.rect;
      state.clipped = true;
    }
    for (const auto& child : object.children()) {
      if (!child->activeSelf()) continue;
      NodeState next = state;
      next.rect = ResolveChild(state.rect, child->rect());
      Node(*child, next);
    }
  }

  void Emit(const GameObject& object, const Component& c, const NodeState& state) {
    if (!c.isActiveAndEnabled()) return;
    DrawItem item;
    if (auto* image = dynamic_cast<const Image*>(&c)) {
      item.kind = DrawKind::Image;
      item.image = image;
      item.graphic = image;
    } else if (auto* text = dynamic_cast<const Text*>(&c)) {
      item.kind = DrawKind::Text;
      item.text = text;
      item.graphic = text;
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
      item.kind = DrawKind::Particles;
      item.particles = particles;
    } else {
      return;
    }
    item.space = DrawSpace::Canvas;
    item.object = &object;
    item.canvas = &canvas_;
    item.rect = state.rect.rect;
    item.pivot = state.rect.pivot;
    item.scale = state.rect.scale;
    item.rotation = state.rect.rotation;
    item.flipX = state.rect.flipX;
    item.flipY = state.rect.flipY;
    item.alpha = state.group.alpha;
    item.interactable = state.group.interactable;
    item.blocksRaycasts = state.group.blocksRaycasts;
    item.clipped = state.clipped;
    item.clip = state.clip;
    visit_(item);
  }

  const Canvas& canvas_;
  const DrawVisitor& visit_;
};

bool HasCanvasAbove(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return true;
  }
  return false;
}

std::vector<const Canvas*> RootCanvases(World& world) {
  std::vector<const Canvas*> out;
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
    for (Canvas* c : scene->FindObjectsOfType<Canvas>()) {
      if (c->isActiveAndEnabled() && !HasCanvasAbove(c->gameObject())) out.push_back(c);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

struct WorldEntry {
  int order;
  DrawItem item;
};

void CollectWorld(const GameObject& object, std::vector<WorldEntry>& out) {
  if (!object.activeSelf()) return;
  if (Canvas* c = object.GetComponent<Canvas>(); c && c->enabled()) return;
  for (const auto& comp : object.components()) {
    if (!comp->isActiveAndEnabled()) continue;
    DrawItem item;
    item.space = DrawSpace::World;
    item.object = &object;
    int order = 0;
    Vec2 size{};
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(comp.get())) {
      item.kind = DrawKind::Sprite;
      item.sprite = sprite;
      order = sprite->sortingOrder;
      size = sprite->size;
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(comp.get())) {
      item.kind = DrawKind::Particles;
      item.particles = particles;
      order = particles->sortingOrder;
    } else {
      continue;
    }
    WorldPose pose = ResolveWorldPose(object);
    float w = std::abs(size.x * pose.scale.x);
    float h = std::abs(size.y * pose.scale.y);
    item.rect = {pose.position.x - w * 0.5f, pose.position.y - h * 0.5f, w, h};
    item.pivot = pose.position;
    item.scale = pose.scale;
    item.rotation = pose.rotation;
    bool mirrorX = pose.scale.x < 0.0f;
    bool mirrorY = pose.scale.y < 0.0f;
    item.flipX = item.sprite ? item.sprite->flipX != mirrorX : mirrorX;
    item.flipY = item.sprite ? item.sprite->flipY != mirrorY : mirrorY;
    out.push_back({order, item});
  }
  for (const auto& child : object.children()) CollectWorld(*child, out);
}

}  // namespace

void WalkCanvases(World& world, const DrawVisitor& visit) {
  for (const Canvas* canvas : RootCanvases(world)) CanvasWalker(*canvas, visit).Root();
}

void Walk(World& world, const DrawVisitor& visit) {
  std::vector<WorldEntry> entries;
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
    for (const auto& root : scene->roots()) CollectWorld(*root, entries);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const WorldEntry& a, const WorldEntry& b) { return a.order < b.order; });
  for (const WorldEntry& e : entries) visit(e.item);
  WalkCanvases(world, visit);
}

}  // namespace engine::ui
