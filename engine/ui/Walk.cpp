/*
 * Flattens the scenes into draw items, visited from back to front. World sprites and particles are
 * collected and sorted first, then each root canvas is walked depth first, so the interface lands
 * on top. Rectangles, group state and clipping pass from parent to child on the way down. Drawing
 * and touch tests can share the canvas walk, which keeps what is seen and what is touched in the
 * same order.
 */
#include "engine/ui/Walk.h"

#include <algorithm>
#include <cstdint>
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

// Rectangles that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x);
  float y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width);
  float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Roles are bits, so a class can hold several and one mask can test for any of them.
enum Role : unsigned {
  kImage = 1u << 0,
  kText = 1u << 1,
  kParticles = 1u << 2,
  kGroup = 1u << 3,
  kMask = 1u << 4,
  kCanvas = 1u << 5,
  kSprite = 1u << 6,
};

// What a component is, worked out once per concrete class: the walk runs every frame and for every
// touch, and a failed dynamic_cast per component and role is where it would spend its time.
unsigned RolesOf(const Component& c) {
  // The cache is shared by all walks and has no lock, so walks must stay on one thread.
  static std::vector<int> cache;  // by type tag; -1: not worked out yet
  const std::uint32_t tag = c.typeTag();
  if (tag != 0 && tag < cache.size() && cache[tag] >= 0) return static_cast<unsigned>(cache[tag]);
  unsigned roles = 0;
  if (dynamic_cast<const Image*>(&c)) roles |= kImage;
  if (dynamic_cast<const Text*>(&c)) roles |= kText;
  if (dynamic_cast<const ParticleSystem*>(&c)) roles |= kParticles;
  if (dynamic_cast<const CanvasGroup*>(&c)) roles |= kGroup;
  if (dynamic_cast<const RectMask*>(&c)) roles |= kMask;
  if (dynamic_cast<const Canvas*>(&c)) roles |= kCanvas;
  if (dynamic_cast<const SpriteRenderer*>(&c)) roles |= kSprite;
  // Tag 0 cannot serve as a key, so such components are worked out on every call.
  if (tag == 0) return roles;
  if (tag >= cache.size()) cache.resize(tag + 1, -1);
  cache[tag] = static_cast<int>(roles);
  return roles;
}

// What a node inherits from above. It is passed by value, so changes made for one branch do not
// reach its siblings.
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
    // The canvas object takes the root rectangle as it is; its own RectTransform is not applied
    // here.
    root.rect = CanvasRoot();
    Node(canvas_.gameObject(), root);
  }

 private:
  void Node(const GameObject& object, NodeState state) {
    bool masks = false;
    // Groups and masks are gathered before anything is emitted, so a CanvasGroup also affects
    // graphics listed before it on the same object.
    for (const auto& c : object.components()) {
      if (!c->enabled()) continue;
      unsigned roles = RolesOf(*c);
      if (roles & kGroup) state.group = state.group.Under(static_cast<const CanvasGroup&>(*c));
      if (roles & kMask) masks = true;
    }
    // Emitting before the clip is narrowed leaves the object's own graphics outside its own mask.
    // Emitting before the children puts a parent behind them, and later siblings in front of
    // earlier ones.
    for (const auto& c : object.components()) Emit(object, *c, state);
    if (masks) {
      // Nested masks narrow each other, so a child shows only where all masks above it overlap.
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
    const unsigned roles = RolesOf(c);
    // Sprites are left out here, so a SpriteRenderer below a running canvas is not drawn by this
    // walk.
    if (!(roles & (kImage | kText | kParticles))) return;
    DrawItem item;
    if (roles & kImage) {
      item.kind = DrawKind::Image;
      item.image = static_cast<const Image*>(&c);
      item.graphic = item.image;
    } else if (roles & kText) {
      item.kind = DrawKind::Text;
      item.text = static_cast<const Text*>(&c);
      item.graphic = item.text;
    } else {
      item.kind = DrawKind::Particles;
      item.particles = static_cast<const ParticleSystem*>(&c);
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
    // The item is a local, so a visitor that needs it after the call must copy it.
    visit_(item);
  }

  const Canvas& canvas_;
  const DrawVisitor& visit_;
};

// The first running canvas on each active branch; canvases below it are plain nodes of its tree.
void CollectRootCanvases(const GameObject& object, std::vector<const Canvas*>& out) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.components()) {
    // A canvas that is not running does not end the search, so a running one further down can
    // still become a root.
    if ((RolesOf(*c) & kCanvas) && c->isActiveAndEnabled()) {
      out.push_back(static_cast<const Canvas*>(c.get()));
      return;
    }
  }
  for (const auto& child : object.children()) CollectRootCanvases(*child, out);
}

std::vector<const Canvas*> RootCanvases(World& world) {
  std::vector<const Canvas*> out;
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
    for (const auto& root : scene->roots()) CollectRootCanvases(*root, out);
  }
  // The stable sort keeps the collected order on ties: at equal sortingOrder, canvases of the
  // persistent scene come after those of the active scene and so lie on top.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

struct WorldEntry {
  int order;
  DrawItem item;
};

// Gathers sprites and particles outside canvases in tree order, which the later stable sort keeps
// for equal orders.
void CollectWorld(const GameObject& object, std::vector<WorldEntry>& out) {
  if (!object.activeSelf()) return;
  for (const auto& comp : object.components()) {
    // An enabled canvas hands its whole branch to the canvas walk, so the check must come before
    // any item of this object is added.
    if ((RolesOf(*comp) & kCanvas) && comp->enabled()) return;
  }
  for (const auto& comp : object.components()) {
    if (!comp->isActiveAndEnabled()) continue;
    const unsigned roles = RolesOf(*comp);
    DrawItem item;
    item.space = DrawSpace::World;
    item.object = &object;
    int order = 0;
    // Stays zero for particles, so their rectangle shrinks to a point at the object's position.
    Vec2 size{};
    if (roles & kSprite) {
      item.kind = DrawKind::Sprite;
      item.sprite = static_cast<const SpriteRenderer*>(comp.get());
      order = item.sprite->sortingOrder;
      size = item.sprite->size;
    } else if (roles & kParticles) {
      item.kind = DrawKind::Particles;
      item.particles = static_cast<const ParticleSystem*>(comp.get());
      order = item.particles->sortingOrder;
    } else {
      continue;
    }
    WorldPose pose = ResolveWorldPose(object);
    // Sizes stay positive and mirroring goes into the flip flags. A width of 2 at scale -3 becomes
    // 6, so at x 10 the rectangle runs from 7 to 13.
    float w = std::abs(size.x * pose.scale.x);
    float h = std::abs(size.y * pose.scale.y);
    item.rect = {pose.position.x - w * 0.5f, pose.position.y - h * 0.5f, w, h};
    item.pivot = pose.position;
    item.scale = pose.scale;
    item.rotation = pose.rotation;
    bool mirrorX = pose.scale.x < 0.0f;
    bool mirrorY = pose.scale.y < 0.0f;
    // Two flips cancel out: a sprite with flipX on an object mirrored in x is drawn unflipped.
    item.flipX = item.sprite ? item.sprite->flipX != mirrorX : mirrorX;
    item.flipY = item.sprite ? item.sprite->flipY != mirrorY : mirrorY;
    out.push_back({order, item});
  }
  for (const auto& child : object.children()) CollectWorld(*child, out);
}

}  // namespace

// Visits interface items only, so a raycast built on it does not meet world sprites.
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
