/*
 * Draws a world's items through an SDL renderer, back to front, inside a letterboxed viewport.
 * Begin refreshes the mapping, camera and looks that the coordinate helpers and LookOf read, so it
 * precedes all other work on a frame. Paint then clears, skips what a covering picture hides and
 * sends items_ to DrawOne. Images and plain sprites meet in DrawPicture, which chooses a baked
 * texture or a plain fill and passes it to Blit, FillPlain or FillRadial. Histories of size and
 * tint, kept per owner and counted in frames, decide when a texture is baked exactly.
 */
#include "backends/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Raster.h"
#include "backends/sdl/SpriteStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteRenderer.h"

namespace backends::sdl {

using engine::Color;
using engine::Vec2;
using engine::ui::DrawItem;
using engine::ui::DrawKind;

namespace {

constexpr float kPressedShade = 0.82f;
constexpr float kPressedScale = 0.95f;
constexpr long kAnimatingFrames = 30;

// Clamping comes first so that values outside 0 to 1 cannot wrap in the cast; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }


// Alpha is the last of four bytes, so the scan starts at byte 3 and steps by 4. An empty image
// counts as not opaque.
bool Opaque(const RgbaImage& image) {
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    if (image.pixels[i] != 255) return false;
  }
  return !image.pixels.empty();
}

// Position and size scale alike, so `c` is the point that stays put: at 0.95 about x 100, an edge
// at 200 moves to 195.
SDL_FRect ShrinkAbout(SDL_FRect r, SDL_FPoint c, float k) {
  return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.w * k, r.h * k};
}

// Output y grows downwards, so the sine signs are mirrored: a point 10 to the right of `about`,
// turned by 90, ends 10 above it.
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint about, float degreesCcw) {
  float a = degreesCcw * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  float dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * c + dy * s, about.y - dx * s + dy * c};
}

// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever order those run in.
std::vector<std::shared_ptr<SpriteStandIn>>& StandIns() {
  static std::vector<std::shared_ptr<SpriteStandIn>> standIns;
  return standIns;
}

}  // namespace

void AddSpriteStandIn(std::shared_ptr<SpriteStandIn> standIn) {
  if (standIn) StandIns().push_back(std::move(standIn));
}

// The first one registered wins when several would take the same item. The pointer is borrowed
// from the list; null means the item is drawn from its sprite's picture.
SpriteStandIn* FindSpriteStandIn(const DrawItem& item) {
  for (const auto& standIn : StandIns()) {
    if (standIn->Takes(item)) return standIn.get();
  }
  return nullptr;
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, ArtBook& art, FontLibrary& fonts)
    : renderer_(renderer), art_(art), fonts_(fonts), cache_(renderer) {
  SDL_RendererInfo info{};
  // If the query fails the renderer counts as not software, and colours are modulated while
  // drawing instead of being baked.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Canvas y grows upwards and output y downwards, so the top edge, y plus height, becomes the SDL
// y. With an output 1000 high, scale 2 and no offset, y 100 and height 50 give 700.
SDL_FRect FrameRenderer::CanvasRect(const engine::Rect& r) const {
  float s = mapping_.scale;
  return {mapping_.offset.x + r.x * s, static_cast<float>(outH_) - (mapping_.offset.y + (r.y + r.height) * s), r.width * s,
          r.height * s};
}

SDL_FPoint FrameRenderer::CanvasPoint(Vec2 p) const {
  return {mapping_.offset.x + p.x * mapping_.scale, static_cast<float>(outH_) - (mapping_.offset.y + p.y * mapping_.scale)};
}

Vec2 FrameRenderer::WorldToCanvas(Vec2 w) const {
  // A world unit keeps its size in canvas units; a taller canvas shows more of the world.
  float unitsToCanvas = engine::ui::Canvas::referenceResolution.y / (cameraHalfHeight_ * 2.0f);
  // The camera's position falls on the middle of the canvas: at 100 canvas units per world unit, a
  // point 2 units to its right lands 200 units right of the middle.
  Vec2 middle = mapping_.canvasSize * 0.5f;
  return {middle.x + (w.x - cameraPos_.x) * unitsToCanvas, middle.y + (w.y - cameraPos_.y) * unitsToCanvas};
}

void FrameRenderer::Begin(engine::World& world) {
  world_ = &world;
  // Looks hold button states and press centres in output pixels, both good for one frame only, so
  // they are dropped before LookOf fills the map again.
  looks_.clear();
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  // The canvas the interface was laid out on, fitted to this output.
  Vec2 canvas{engine::ui::Canvas::rootRect().width, engine::ui::Canvas::rootRect().height};
  // CanvasRect reads mapping_ and outH_, so both must be set before the viewport is derived from
  // it.
  mapping_ = engine::FitReference({static_cast<float>(outW_), static_cast<float>(outH_)}, canvas);
  SDL_FRect vp = CanvasRect(engine::ui::Canvas::rootRect());
  // Rounding to whole pixels can move an edge by up to half a pixel, which is the slack
  // CoversViewport allows.
  viewport_ = {static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)), static_cast<int>(std::lround(vp.w)),
               static_cast<int>(std::lround(vp.h))};
  engine::ui::Camera* camera = engine::ui::Camera::main(world);
  hasCamera_ = camera != nullptr;
  cameraPos_ = camera ? camera->position() : Vec2{};
  // Without a camera, or with a size of zero or less, 5 is used, which keeps the divisions by the
  // half height defined.
  cameraHalfHeight_ = camera && camera->orthographicSize > 0 ? camera->orthographicSize : 5.0f;
}

void FrameRenderer::Draw(engine::World& world) {
  Begin(world);
  std::vector<Record> records;
  Collect(world, records);
  Paint(viewport_, false, records);
  // Moved only after Paint has read them. With the output signature they describe the frame now on
  // the output.
  drawn_ = std::move(records);
  drawnOutput_ = OutputSignature(world);
  hasDrawn_ = true;
}

// `records` must run parallel to items_, as one index reads both. frame_ goes up before any item
// is examined, since the histories stamp their entries with it.
void FrameRenderer::Paint(const SDL_Rect& area, bool partial, const std::vector<Record>& records) {
  ++frame_;
  stats_ = {};
  stats_.partial = partial;
  std::size_t first = 0;
  bool covered = false;
  // Searches from the topmost item down for one that hides the whole viewport, and drawing starts
  // there: if item 6 of 10 covers, items 0 to 5 are skipped. With no items the loop does not run
  // and the backdrop is painted.
  for (std::size_t i = items_.size(); i-- > 0;) {
    if (CoversViewport(items_[i])) {
      first = i;
      covered = true;
      break;
    }
  }
  // A full frame also paints the letterbox bars outside the area, so no clip is set for it; a
  // partial one must leave the pixels around its area as they are.
  SDL_RenderSetClipRect(renderer_, partial ? &area : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(kLetterbox.r), Byte(kLetterbox.g), Byte(kLetterbox.b), 255);
  if (!covered) {
    if (!partial) SDL_RenderClear(renderer_);
    Color back = kNoCamera;
    if (engine::ui::Camera* camera = engine::ui::Camera::main(*world_)) back = camera->backgroundColor;
    SDL_SetRenderDrawColor(renderer_, Byte(back.r), Byte(back.g), Byte(back.b), 255);
    SDL_RenderFillRect(renderer_, &area);
  } else if (!partial) {
    // Only the bars show beside a picture that covers the canvas.
    SDL_Rect bars[] = {{0, 0, viewport_.x, outH_}, {viewport_.x + viewport_.w, 0, outW_ - viewport_.x - viewport_.w, outH_},
                       {0, 0, outW_, viewport_.y}, {0, viewport_.y + viewport_.h, outW_, outH_ - viewport_.y - viewport_.h}};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Everything stays inside the letterboxed area, like the phone screen it stands for.
  area_ = area;
  // clip_ mirrors the rectangle SDL was last given. SetClip compares against it to save calls, so
  // the two have to change together.
  clip_ = area;
  SDL_RenderSetClipRect(renderer_, &clip_);
  SDL_FRect limit{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w), static_cast<float>(area.h)};
  for (std::size_t i = first; i < items_.size(); ++i) {
    const Record& record = records[i];
    // Clipping keeps the picture right; leaving out what lies wholly outside saves the work.
    if (partial && record.bounded && !SDL_HasIntersectionF(&record.bounds, &limit)) continue;
    DrawOne(items_[i]);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats_.baked = cache_.bakedThisFrame();
  cache_.EndFrame();
  // Every 600 frames, histories of owners not seen for that long are dropped, so the maps do not
  // keep growing as owners come and go. The keys are addresses used just for lookup and are not
  // followed.
  if (frame_ % 600 == 0) {
    for (auto& axis : sizes_) std::erase_if(axis, [&](const auto& kv) { return kv.second.seen < frame_ - 600; });
    std::erase_if(tints_, [&](const auto& kv) { return kv.second.seen < frame_ - 600; });
  }
}

// Cheap reasons to say no come first and the texture last, since its opaqueness is known only once
// it is baked. A needless false merely costs extra drawing, while a wrong true would leave out
// items that should show.
bool FrameRenderer::CoversViewport(const DrawItem& item) {
  const engine::ui::Image* image = item.image;
  if (item.kind != DrawKind::Image || !image || item.clipped || std::abs(item.rotation) >= 0.01f) return false;
  // A picture fitted to its aspect can leave bands at the sides, and an alpha below 1 lets earlier
  // items show through.
  if (image->preserveAspect || image->color.a * item.alpha < 1.0f) return false;
  if (image->type == engine::ui::ImageType::Filled && image->clampedFill() < 1.0f) return false;
  SDL_FRect r = CanvasRect(item.rect);
  if (r.x > viewport_.x + 0.5f || r.y > viewport_.y + 0.5f || r.x + r.w < viewport_.x + viewport_.w - 0.5f ||
      r.y + r.h < viewport_.y + viewport_.h - 0.5f) {
    return false;
  }
  float radius = image->cornerRadius * mapping_.scale * std::abs(item.scale.y);
  if (image->sprite.empty() && radius <= 0.5f) return true;
  Look look = LookOf(item.object);
  if (look.pressed) return false;
  // Owner, sizes and radius match those DrawPicture passes, so when no tint is baked the texture
  // made here is found again under the same key.
  const auto* texture = Art(image->sprite.empty() ? "ui/rounded" : image->sprite, BakeSize(image, 0, r.w),
                            BakeSize(image, 1, r.h), radius, look.disabled);
  return texture && texture->opaque;
}

void FrameRenderer::SetClip(const DrawItem& item) {
  SDL_Rect want = area_;
  if (item.clipped) {
    SDL_FRect c = CanvasRect(item.clip);
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::ceil(c.w)),
               static_cast<int>(std::ceil(c.h))};
    // With no overlap the clip becomes empty, which DrawOne takes as nothing to draw.
    if (!SDL_IntersectRect(&area_, &r, &want)) want = {0, 0, 0, 0};
  }
  if (want.x != clip_.x || want.y != clip_.y || want.w != clip_.w || want.h != clip_.h) {
    clip_ = want;
    SDL_RenderSetClipRect(renderer_, &clip_);
  }
}

// Recurses to the root first and adds this object's own button on the way back. Disabled therefore
// carries down from any ancestor, while the innermost pressed button overwrites a press centre set
// further up.
FrameRenderer::Look FrameRenderer::LookOf(const engine::GameObject* object) {
  if (!object) return {};
  // Every item asks about its ancestors; asking each object once a frame keeps that cheap.
  if (auto known = looks_.find(object); known != looks_.end()) return known->second;
  Look look = LookOf(object->parent());
  if (auto* button = object->GetComponent<engine::ui::Button>()) {
    if (button->LooksDisabled()) look.disabled = true;
    // The nearest pressed button shrinks what it holds.
    if (button->isPressed()) {
      if (auto r = engine::ui::ResolveRect(*object)) {
        look.pressed = true;
        look.pressCentre = CanvasPoint(r->rect.Center());
      }
    }
  }
  looks_.emplace(object, look);
  return look;
}

void FrameRenderer::DrawOne(const DrawItem& item) {
  SetClip(item);
  if (clip_.w <= 0 || clip_.h <= 0) return;
  switch (item.kind) {
    case DrawKind::Image: DrawImage(item, LookOf(item.object)); break;
    case DrawKind::Text: DrawText(item, LookOf(item.object)); break;
    case DrawKind::Sprite: DrawSprite(item); break;
    case DrawKind::Particles: DrawParticles(item); break;
  }
}

// Records the colour and tells whether it has held for more than 30 frames: changed at frame 100,
// it is steady from frame 131. A first sighting is not a change, so with the initial -1000 a new
// owner is steady at once.
bool FrameRenderer::TintSteady(const void* owner, Color tint) {
  TintHistory& h = tints_[owner];
  if (!(h.last == tint)) {
    if (h.seen > 0) h.changed = frame_;
    h.last = tint;
  }
  h.seen = frame_;
  return frame_ - h.changed > kAnimatingFrames;
}

// Reads the histories without touching them, so asking for a signature does not count as showing
// the item. Bit 0 is colour, bit 1 width and bit 2 height; an owner missing from a history counts
// as steady there, so a new one gives 7.
int FrameRenderer::Settled(const void* owner) const {
  // Asked before the frame is drawn, which counts as the next one.
  long next = frame_ + 1;
  auto steady = [&](const auto& histories) {
    auto it = histories.find(owner);
    return it == histories.end() || next - it->second.changed > kAnimatingFrames ? 1 : 0;
  };
  return steady(tints_) | steady(sizes_[0]) << 1 | steady(sizes_[1]) << 2;
}

int FrameRenderer::BakeSize(const void* owner, int axis, float pixels) {
  SizeHistory& h = sizes_[axis][owner];
  // The comparison is with the last accepted size, not the last one seen, so a slow creep still
  // registers once it adds up to more than half a pixel.
  if (std::abs(h.last - pixels) > 0.5f) {
    if (h.seen > 0) h.changed = frame_;
    h.last = pixels;
  }
  h.seen = frame_;
  int exact = std::max(1, static_cast<int>(std::lround(pixels)));
  // Returning small sizes here also keeps the logarithm below from going negative.
  if (frame_ - h.changed > kAnimatingFrames || exact <= 16) return exact;
  // While it grows or shrinks, bake on a coarse ladder (steps of about 6%) and let the renderer stretch.
  float step = std::exp2(std::floor(std::log2(pixels / 16.0f)));
  // For 101 pixels, log2(101 / 16) floors to 2, so the step is 4 and the size goes up to 104.
  // Sizes between 32 and 64 move in steps of 2. Rounding up means the texture is shrunk rather
  // than enlarged.
  return std::max(1, static_cast<int>(std::ceil(pixels / step) * step));
}

// Lets FillPlain draw rotated rectangles: SDL's rectangle fill cannot turn, but a copied texture
// can.
const TextureCache::Entry* FrameRenderer::White() {
  static const std::string key = "#white";
  if (const auto* e = cache_.Find(key)) return e;
  RgbaImage white;
  white.width = white.height = 4;
  white.pixels.assign(64, 255);
  return cache_.Put(key, white);
}

// The key spells out what shapes the pixels: name, size, rounded radius, greying and baked tint.
// Whatever else comes to change the baked picture must join it, or the cache would hand back a
// texture made for other settings.
const TextureCache::Entry* FrameRenderer::Art(const std::string& sprite, int w, int h, float radius, bool grey,
                                              const Color* bakedTint) {
  std::string key = sprite;
  key += '|';
  key += std::to_string(w);
  key += 'x';
  key += std::to_string(h);
  key += '|';
  key += std::to_string(std::lround(radius));
  if (grey) key += "|g";
  if (bakedTint) {
    char tint[16];
    std::snprintf(tint, sizeof tint, "|c%02x%02x%02x%02x", Byte(bakedTint->r), Byte(bakedTint->g), Byte(bakedTint->b),
                  Byte(bakedTint->a));
    key += tint;
  }
  if (const auto* e = cache_.Find(key)) return e;
  RgbaImage image = art_.Bake(sprite, ArtRequest{w, h, radius, 0});
  // Greying precedes the tint, so a baked colour gives the same result as modulating the greyed
  // texture while drawing.
  if (grey) Desaturate(image);
  if (bakedTint) {
    float m[4] = {bakedTint->r, bakedTint->g, bakedTint->b, bakedTint->a};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      // The index modulo 4 picks the channel's factor: a byte of 200 under 0.5 becomes 100. Opaque
      // runs after this, so a tint with alpha below 1 yields a texture that gets blended.
      image.pixels[i] = static_cast<std::uint8_t>(std::lround(image.pixels[i] * std::clamp(m[i % 4], 0.0f, 1.0f)));
    }
  }
  return cache_.Put(key, image, Opaque(image));
}

void FrameRenderer::Blit(const TextureCache::Entry& t, const SDL_Rect* src, const Quad& q, Color tint) {
  if (!t.texture || tint.a <= 0.0f) return;
  // Modulation and blend mode are kept on the SDL texture, and several items can share one cached
  // texture, so they are set anew before each copy.
  SDL_SetTextureColorMod(t.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t.texture, Byte(tint.a));
  SDL_SetTextureBlendMode(t.texture, t.opaque && tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (std::abs(q.rotation) < 0.01f && !q.flipX && !q.flipY) {
    int w = src ? src->w : t.width, h = src ? src->h : t.height;
    if (std::abs(q.dst.w - static_cast<float>(w)) < 1.0f && std::abs(q.dst.h - static_cast<float>(h)) < 1.0f) {
      // Baked at its size: copied pixel for pixel, which is sharper, cheaper in software and looks
      // the same however the frame is clipped.
      SDL_Rect at{static_cast<int>(std::lround(q.dst.x + (q.dst.w - static_cast<float>(w)) * 0.5f)),
                  static_cast<int>(std::lround(q.dst.y + (q.dst.h - static_cast<float>(h)) * 0.5f)), w, h};
      SDL_RenderCopy(renderer_, t.texture, src, &at);
    } else {
      SDL_RenderCopyF(renderer_, t.texture, src, &q.dst);
    }
  } else {
    // SDL takes the turning centre relative to the destination's corner and turns clockwise for
    // positive angles, hence the subtraction here and the negated rotation below.
    SDL_FPoint centre{q.pivot.x - q.dst.x, q.pivot.y - q.dst.y};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t.texture, src, &q.dst, -q.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.items;
}

void FrameRenderer::FillPlain(const Quad& q, Color tint) {
  if (tint.a <= 0.0f) return;
  // Blit counts the item itself, so this path returns ahead of the count below.
  if (std::abs(q.rotation) >= 0.01f) return Blit(*White(), nullptr, q, tint);
  SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a));
  SDL_SetRenderDrawBlendMode(renderer_, tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderFillRectF(renderer_, &q.dst);
  ++stats_.items;
}

void FrameRenderer::DrawImage(const DrawItem& item, const Look& look) {
  const engine::ui::Image& image = *item.image;
  Color tint = image.color;
  tint.a *= item.alpha;
  if (tint.a < 1.0f / 255.0f) return;
  Quad q;
  q.dst = CanvasRect(item.rect);
  q.pivot = CanvasPoint(item.pivot);
  q.rotation = item.rotation;
  q.flipX = item.flipX;
  q.flipY = item.flipY;
  if (look.pressed) {
    q.dst = ShrinkAbout(q.dst, look.pressCentre, kPressedScale);
    // The pivot has to shrink along with the rectangle, or a rotated picture in a pressed button
    // would swing away from its place.
    q.pivot = {look.pressCentre.x + (q.pivot.x - look.pressCentre.x) * kPressedScale,
               look.pressCentre.y + (q.pivot.y - look.pressCentre.y) * kPressedScale};
    tint = {tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a};
  }
  if (look.disabled) tint = Greyed(tint);
  float radius = image.cornerRadius * mapping_.scale * std::abs(item.scale.y);
  // The image's address is the owner for its histories, so two images showing the same sprite
  // settle independently.
  DrawPicture(image.sprite, radius, &image, q, tint, look.disabled,
              image.type == engine::ui::ImageType::Filled ? &image : nullptr, image.preserveAspect);
}

void FrameRenderer::DrawSprite(const DrawItem& item) {
  const engine::ui::SpriteRenderer& sprite = *item.sprite;
  Vec2 a = WorldToCanvas({item.rect.x, item.rect.y});
  Vec2 b = WorldToCanvas({item.rect.x + item.rect.width, item.rect.y + item.rect.height});
  Quad q;
  q.dst = CanvasRect({a.x, a.y, b.x - a.x, b.y - a.y});
  q.pivot = CanvasPoint(WorldToCanvas(item.pivot));
  q.rotation = item.rotation;
  q.flipX = item.flipX;
  q.flipY = item.flipY;
  // PrepareArt builds its target by the same steps; the two must agree for pictures prepared there
  // to fit here.
  if (SpriteStandIn* standIn = FindSpriteStandIn(item)) {
    standIn->Draw(item, {renderer_, &cache_, &art_, q.dst, q.pivot, q.rotation, q.flipX, q.flipY});
    ++stats_.items;
    return;
  }
  DrawPicture(sprite.sprite, 0.0f, &sprite, q, sprite.color, false, nullptr, false);
}

// The quad is a copy because the aspect fit rewrites it. The fit comes before baking, since the
// bake sizes are taken from the fitted rectangle, and the fill is cut last from the finished
// texture.
void FrameRenderer::DrawPicture(const std::string& sprite, float radius, const void* owner, Quad q, Color tint, bool grey,
                                const engine::ui::Image* fill, bool preserveAspect) {
  if (q.dst.w < 0.25f || q.dst.h < 0.25f) return;
  if (preserveAspect && !sprite.empty()) {
    if (auto aspect = art_.Aspect(sprite)) {
      // An aspect of 1 in a 200 by 100 box gives a 100 by 100 picture, moved 50 to the right to
      // centre it.
      float w = std::min(q.dst.w, q.dst.h * *aspect), h = w / *aspect;
      q.dst = {q.dst.x + (q.dst.w - w) * 0.5f, q.dst.y + (q.dst.h - h) * 0.5f, w, h};
    }
  }
  // In software, a steady colour is baked into the texture: modulated and blended fills are slow there.
  bool white = tint.r >= 1.0f && tint.g >= 1.0f && tint.b >= 1.0f && tint.a >= 1.0f;
  // TintSteady stands first so that it runs on each call; behind the other tests, short-circuiting
  // would leave gaps in the colour's history.
  bool bake = TintSteady(owner, tint) && software_ && !white;
  const TextureCache::Entry* texture = nullptr;
  // When none of these holds, `texture` stays null and the rectangle is filled directly.
  if (!sprite.empty() || radius > 0.5f || (bake && tint.a < 1.0f)) {
    texture = Art(sprite.empty() ? "ui/rounded" : sprite, BakeSize(owner, 0, q.dst.w), BakeSize(owner, 1, q.dst.h), radius,
                  grey, bake ? &tint : nullptr);
    // The colour is now in the texels, and applying it again in Blit would multiply it in twice.
    if (bake) tint = Color::White();
  }
  if (!fill) {
    return texture ? Blit(*texture, nullptr, q, tint) : FillPlain(q, tint);
  }
  float f = fill->clampedFill();
  if (f <= 0.0f) return;
  if (fill->fillMethod == engine::ui::FillMethod::Radial360) return FillRadial(texture, q, *fill, tint);
  int tw = texture ? texture->width : 1, th = texture ? texture->height : 1;
  SDL_Rect src{0, 0, tw, th};
  Quad cut = q;
  if (fill->fillMethod == engine::ui::FillMethod::Horizontal) {
    // Source and destination are cut by the same share, so the picture is revealed rather than
    // squeezed: at 0.25, a texture 200 wide shows 50 columns in a quarter of the box. One column
    // at least is kept so the source is not empty.
    src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
    cut.dst.w = q.dst.w * f;
    // Origin 1 keeps the right end: in the same example the source starts at column 150.
    if (fill->fillOrigin == 1) {
      src.x = tw - src.w;
      cut.dst.x = q.dst.x + q.dst.w * (1.0f - f);
    }
  } else {
    src.h = std::max(1, static_cast<int>(std::lround(th * f)));
    cut.dst.h = q.dst.h * f;
    if (fill->fillOrigin != 1) {  // from the bottom up
      src.y = th - src.h;
      cut.dst.y = q.dst.y + q.dst.h * (1.0f - f);
    }
  }
  return texture ? Blit(*texture, &src, cut, tint) : FillPlain(cut, tint);
}

// Draws the swept part as a triangle fan from the centre to points on the rectangle's edge.
// DrawPicture has already returned for a fill of zero, and a full one needs no fan.
void FrameRenderer::FillRadial(const TextureCache::Entry* texture, const Quad& q, const engine::ui::Image& image, Color tint) {
  float f = image.clampedFill();
  if (f >= 1.0f) return texture ? Blit(*texture, nullptr, q, tint) : FillPlain(q, tint);
  float cx = q.dst.x + q.dst.w * 0.5f, cy = q.dst.y + q.dst.h * 0.5f, hw = q.dst.w * 0.5f, hh = q.dst.h * 0.5f;
  // Angles on the screen (y down), where growing angles turn clockwise.
  static constexpr float kStart[] = {90.0f, 0.0f, -90.0f, 180.0f};
  // Origins 0 to 3 start at the bottom, right, top and left. The clamp keeps other values inside
  // the table.
  float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
  float dir = image.fillClockwise ? 1.0f : -1.0f;
  float sweep = f * 360.0f;
  std::vector<float> steps;
  // A sweep of 20 degrees gives 0, 6, 12 and 18, and the exact end at 20 is added after the loop.
  for (float s = 0.0f; s < sweep; s += 6.0f) steps.push_back(s);
  steps.push_back(sweep);
  // Corners inside the sweep get points of their own; without them the fan would cut straight
  // across them.
  for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    // Turns a corner's angle into its distance along the sweep, with 720 added to keep fmod's
    // operand from going negative. In a square filled clockwise from the top, the top right corner
    // is at -45 and gives 45.
    float s = std::fmod((corner * 180.0f / 3.14159265f - start) * dir + 720.0f, 360.0f);
    if (s > 0.0f && s < sweep) steps.push_back(s);
  }
  // The corners were appended out of order, and the fan joins neighbouring points.
  std::sort(steps.begin(), steps.end());
  SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  // Texture coordinates come from the point before rotation, so the picture turns with the shape.
  // A flip mirrors those coordinates alone and leaves the direction of the sweep as it is.
  auto vertex = [&](float x, float y) {
    SDL_FPoint p = Rotate({x, y}, q.pivot, q.rotation);
    float u = (x - q.dst.x) / q.dst.w, v = (y - q.dst.y) / q.dst.h;
    return SDL_Vertex{p, c, {q.flipX ? 1.0f - u : u, q.flipY ? 1.0f - v : v}};
  };
  std::vector<SDL_Vertex> vertices{vertex(cx, cy)};
  for (float s : steps) {
    float a = (start + dir * s) * 3.14159265f / 180.0f;
    float dx = std::cos(a), dy = std::sin(a);
    // Distance along the ray to whichever edge it meets first: with half sizes 100 and 50 at 45
    // degrees, 141 and 70.7 give 70.7, the point 50 across and 50 down. The 1e9 avoids dividing by
    // almost zero on rays parallel to an axis.
    float k = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    vertices.push_back(vertex(cx + dx * k, cy + dy * k));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_Texture* t = texture ? texture->texture : nullptr;
  if (t) {
    // The colour travels in the vertices, so modulation that an earlier Blit may have left on the
    // shared texture is put back to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  ++stats_.items;
}

}  // namespace backends::sdl
