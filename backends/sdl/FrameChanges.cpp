/*
 * Repaints only what differs from the last picture. DrawChanges has Collect walk the world into
 * one record per item, with a signature and a box on the screen, and compares these by position
 * with the records in drawn_. Differences add up to a region; a changed order, output or unbounded
 * item leads to a full repaint instead. The boxes must cover everything an item paints, or stale
 * pixels stay behind when it moves.
 */
#include <algorithm>
#include <cmath>

#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/SpriteStandIn.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace backends::sdl {

using engine::Vec2;
using engine::ui::DrawItem;
using engine::ui::DrawKind;

namespace {

// Anti-aliased edges and rounding to whole pixels may reach a little past a picture's box.
constexpr float kEdgeMargin = 2.0f;

bool Empty(const SDL_FRect& r) { return r.w <= 0.0f || r.h <= 0.0f; }

// Empty boxes are skipped, so a region that starts as all zeros does not stretch to the screen's
// origin.
SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// An empty box stays empty; otherwise a particle system without particles would claim a small
// square at the origin.
SDL_FRect Grow(const SDL_FRect& r, float by) {
  if (Empty(r)) return r;
  return {r.x - by, r.y - by, r.w + 2.0f * by, r.h + 2.0f * by};
}

// The box turned `degreesCcw` about `pivot` on the screen (y down), as the renderer turns it.
SDL_FRect TurnedBox(const SDL_FRect& r, SDL_FPoint pivot, float degreesCcw) {
  if (std::abs(degreesCcw) < 0.01f) return r;
  float a = degreesCcw * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (SDL_FPoint p : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x, r.y + r.h}, SDL_FPoint{r.x + r.w, r.y + r.h}}) {
    float dx = p.x - pivot.x, dy = p.y - pivot.y;
    // With y pointing down, the sine signs are the reverse of the textbook form: at 90 degrees a
    // point 10 to the right of the pivot lands 10 above it.
    float x = pivot.x + dx * c + dy * s, y = pivot.y - dx * s + dy * c;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds outwards so that partly covered pixels count: x = 10.4 with width 5.2 becomes 10 to 16.
SDL_Rect RoundOut(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SDL_FRect SpriteStandIn::Bounds(const DrawItem&, const Target& target) const {
  return TurnedBox(target.box, target.pivot, target.rotation);
}

// Returns false for text, whose box is not worked out here; DrawChanges then repaints everything
// if that text changes.
bool FrameRenderer::ItemBounds(const DrawItem& item, SDL_FRect& bounds) const {
  switch (item.kind) {
    case DrawKind::Image: bounds = TurnedBox(CanvasRect(item.rect), CanvasPoint(item.pivot), item.rotation); break;
    case DrawKind::Sprite: {
      Vec2 a = WorldToCanvas({item.rect.x, item.rect.y});
      Vec2 b = WorldToCanvas({item.rect.x + item.rect.width, item.rect.y + item.rect.height});
      SpriteStandIn::Target target;
      target.box = CanvasRect({a.x, a.y, b.x - a.x, b.y - a.y});
      target.pivot = CanvasPoint(WorldToCanvas(item.pivot));
      target.rotation = item.rotation;
      target.flipX = item.flipX;
      target.flipY = item.flipY;
      const SpriteStandIn* standIn = FindSpriteStandIn(item);
      bounds = standIn ? standIn->Bounds(item, target) : TurnedBox(target.box, target.pivot, target.rotation);
      break;
    }
    case DrawKind::Particles: {
      bool world = item.space == engine::ui::DrawSpace::World;
      // The camera shows twice its half height, so with a half height of 5, ten world units span
      // the reference height.
      float unitsToCanvas = world ? engine::ui::Canvas::referenceResolution.y / (2.0f * cameraHalfHeight_) : 1.0f;
      // The absolute value keeps sizes positive when the item is mirrored by a negative scale.
      float sizeScale = std::abs(item.scale.x) * unitsToCanvas * mapping_.scale;
      bounds = {};
      for (const engine::Particle& p : item.particles->particles()) {
        Vec2 local{item.pivot.x + item.scale.x * p.position.x, item.pivot.y + item.scale.y * p.position.y};
        SDL_FPoint at = CanvasPoint(world ? WorldToCanvas(local) : local);
        // A turned square reaches at most half its diagonal from its centre.
        float reach = p.size * sizeScale * 0.7072f;
        bounds = Union(bounds, SDL_FRect{at.x - reach, at.y - reach, 2.0f * reach, 2.0f * reach});
      }
      break;
    }
    case DrawKind::Text: return false;
  }
  bounds = Grow(bounds, kEdgeMargin);
  return true;
}

// Records keep the order of the walk, which DrawChanges relies on when it compares them index by
// index.
void FrameRenderer::Collect(engine::World& world, std::vector<Record>& records) {
  items_.clear();
  engine::ui::Walk(world, [this](const DrawItem& item) { items_.push_back(item); });
  records.clear();
  records.reserve(items_.size());
  for (const DrawItem& item : items_) {
    Record record;
    record.object = item.object;
    record.kind = item.kind;
    record.signature = ItemSignature(item);
    record.bounded = ItemBounds(item, record.bounds);
    records.push_back(record);
  }
}

bool FrameRenderer::DrawChanges(engine::World& world) {
  Begin(world);
  std::vector<Record> records;
  Collect(world, records);
  std::uint64_t output = OutputSignature(world);
  // The count is compared here so that drawn_[i] below stays in range; one item added or removed
  // already means a full repaint.
  bool full = !hasDrawn_ || output != drawnOutput_ || records.size() != drawn_.size();
  bool changed = false;
  SDL_FRect region{};
  for (std::size_t i = 0; !full && i < records.size(); ++i) {
    const Record& now = records[i];
    const Record& before = drawn_[i];
    if (now.object != before.object || now.kind != before.kind) {
      full = true;
    } else if (now.signature != before.signature) {
      changed = true;
      // Setting full also ends the loop, as the region no longer matters.
      full = !now.bounded || !before.bounded;
      // Where it was is painted over, where it is now is painted.
      region = Union(region, Union(now.bounds, before.bounds));
    }
  }
  if (!changed && !full) {
    // A frame shown unchanged still counts toward what has rested long enough to be baked exactly.
    ++frame_;
    return false;
  }
  // Only SDL's software renderer is sure to keep the last picture in its output between frames.
  full = full || !software_;
  SDL_Rect area{};
  if (!full) {
    SDL_Rect wanted = RoundOut(region);
    // The change lies wholly outside the viewport, so nothing is painted, but the records are
    // still kept so that the next frame is compared with where things are now.
    if (Empty(region) || !SDL_IntersectRect(&wanted, &viewport_, &area)) {
      ++frame_;
      drawn_ = std::move(records);
      return false;
    }
    // Past half the screen, drawing it all costs about the same and is simpler to trust.
    full = 2L * area.w * area.h > static_cast<long>(viewport_.w) * viewport_.h;
  }
  // On an 800x600 viewport an area of 400x600 is exactly half and is still painted alone; one
  // column more repaints everything.
  Paint(full ? viewport_ : area, !full, records);
  // Moved only after Paint, which still reads the records.
  drawn_ = std::move(records);
  drawnOutput_ = output;
  hasDrawn_ = true;
  return true;
}

}  // namespace backends::sdl
