/*
 * Draws texts and particles, and computes the hashes that tell whether a frame would look
 * different. Each line of text becomes a cached texture, and both kinds of item end in Blit.
 * Signature runs Begin, then hashes the output's state and each walked item; ItemSignature relies
 * on that Begin, since LookOf works from the state it resets. A property that affects drawing has
 * to be fed to the hash as well, or a change in it goes unnoticed.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/Raster.h"
#include "backends/sdl/SpriteStandIn.h"
#include "backends/sdl/TextArt.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace backends::sdl {

using engine::Color;
using engine::Vec2;
using engine::ui::DrawItem;
using engine::ui::DrawKind;

namespace {

// Alpha is left out because DrawText hands it to Blit, so a fading text keeps its key and its
// texture. Pure red gives 16711680.
int ColourKey(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}


// FNV-1a over the bytes of whatever is fed in.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    // Hashes raw bytes, so T has to be a plain value without padding; strings, colours and
    // rectangles have overloads of their own.
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
    // feeds other bytes than "a" then "bc".
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const engine::Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
};

}  // namespace

void FrameRenderer::DrawText(const DrawItem& item, const Look& look) {
  const engine::ui::Text& text = *item.text;
  if (text.text.empty()) return;
  Color colour = text.color;
  colour.a *= item.alpha;
  if (look.pressed) colour = {colour.r * 0.82f, colour.g * 0.82f, colour.b * 0.82f, colour.a};
  if (look.disabled) colour = Greyed(colour);
  if (colour.a < 1.0f / 255.0f) return;
  float unit = mapping_.scale * std::abs(item.scale.y);  // output pixels per layout unit
  float size = text.shownSize();
  float pixels = size * unit;
  if (pixels < 3.0f) return;
  int baked = BakeSize(&text, 0, pixels);
  // Bridges the baked and the wanted size: 101 pixels baked at 104 give about 0.97. Each line's
  // picture is scaled by it, and the outline width is divided by it beforehand so that it comes
  // out as intended.
  float k = pixels / static_cast<float>(baked);
  FontStyle style = StyleForFont(text.font);
  int outline = 0;
  if (text.outline || style.outlined) {
    float width = text.outline ? text.outlineWidth : size * 0.06f;
    outline = std::max(1, static_cast<int>(std::lround(width * unit / k)));
  }
  LineStyle line{style.face, baked, colour, outline, look.disabled ? Greyed(text.outlineColor) : text.outlineColor};

  SDL_FRect box = CanvasRect(item.rect);
  SDL_FPoint pivot = CanvasPoint(item.pivot);
  if (look.pressed) {
    auto c = look.pressCentre;
    box = {c.x + (box.x - c.x) * 0.95f, c.y + (box.y - c.y) * 0.95f, box.w * 0.95f, box.h * 0.95f};
    pivot = {c.x + (pivot.x - c.x) * 0.95f, c.y + (pivot.y - c.y) * 0.95f};
  }
  std::vector<std::string> lines = text.Lines();
  float lineHeight = text.lineHeight() * unit;
  float block = lineHeight * static_cast<float>(lines.size());
  // The alignment is read as a grid of three rows and three columns: 5 gives row 1 and column 2,
  // which is middle right.
  int row = static_cast<int>(text.alignment) / 3, col = static_cast<int>(text.alignment) % 3;
  float top = row == 0 ? box.y : row == 1 ? box.y + (box.h - block) * 0.5f : box.y + box.h - block;
  // The line's own text goes last in the key, so separators inside it cannot be mistaken for the
  // fixed fields before it.
  std::string prefix = "T|" + std::to_string(static_cast<int>(style.face)) + '|' + std::to_string(baked) + '|' +
                       std::to_string(outline) + '|' + std::to_string(ColourKey(colour)) + '|' +
                       std::to_string(ColourKey(line.outlineColor)) + (look.disabled ? "|g|" : "|");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line draws nothing but keeps its place, because y is worked out from the index.
    if (lines[i].empty()) continue;
    std::string key = prefix + lines[i];
    const TextureCache::Entry* entry = cache_.Find(key);
    if (!entry) {
      RgbaImage picture = RenderLine(fonts_, lines[i], line);
      // Emoji in a disabled button's label go grey with it.
      if (look.disabled) Desaturate(picture);
      entry = cache_.Put(key, picture);
    }
    if (!entry->texture) continue;
    float w = entry->width * k, h = entry->height * k, pad = outline * k;
    // At the left and right the picture is pushed out by the outline's width, so the letters and
    // not their outline meet the edge of the box.
    float x = col == 0 ? box.x - pad : col == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w + pad;
    float y = top + lineHeight * static_cast<float>(i) + (lineHeight - h) * 0.5f;
    Quad q{{x, y, w, h}, pivot, item.rotation, false, false};
    // The colour was given to RenderLine, so Blit gets white and only the alpha.
    Blit(*entry, nullptr, q, Color{1, 1, 1, colour.a});
  }
}

void FrameRenderer::DrawParticles(const DrawItem& item) {
  const engine::ParticleSystem& system = *item.particles;
  if (system.particles().empty()) return;
  // Both branches yield a temporary string here, and binding it to a const reference keeps it
  // alive until the function ends.
  const std::string& sprite = system.sprite.empty() ? std::string("fx/dot") : system.sprite;
  // One 64 by 64 picture serves all the system's particles and is stretched for each, which saves
  // a bake for every size they pass through.
  const TextureCache::Entry* texture = Art(sprite, 64, 64, 0.0f, false);
  if (!texture || !texture->texture) return;
  bool world = item.space == engine::ui::DrawSpace::World;
  float unitsToCanvas = world ? engine::ui::Canvas::referenceResolution.y / (2.0f * cameraHalfHeight_) : 1.0f;
  float sizeScale = std::abs(item.scale.x) * unitsToCanvas * mapping_.scale;
  float alpha = world ? 1.0f : item.alpha;
  for (const engine::Particle& p : system.particles()) {
    Vec2 local{item.pivot.x + item.scale.x * p.position.x, item.pivot.y + item.scale.y * p.position.y};
    SDL_FPoint at = CanvasPoint(world ? WorldToCanvas(local) : local);
    float size = p.size * sizeScale;
    if (size < 0.5f) continue;
    // The pivot is the particle's own centre, so each one spins in place.
    Quad q{{at.x - size * 0.5f, at.y - size * 0.5f, size, size}, at, p.rotation + item.rotation, false, false};
    Color c = p.color;
    c.a *= alpha;
    Blit(*texture, nullptr, q, c);
  }
}

// Covers what places or colours the frame as a whole. Item signatures hold layout values, in which
// a resized output or a moved camera would not show.
std::uint64_t FrameRenderer::OutputSignature(engine::World& world) const {
  Hasher h;
  h.Add(outW_), h.Add(outH_), h.Add(cameraPos_.x), h.Add(cameraPos_.y), h.Add(cameraHalfHeight_), h.Add(mapping_.canvasSize.y);
  if (engine::ui::Camera* camera = engine::ui::Camera::main(world)) h.Add(camera->backgroundColor);
  return h.h;
}

std::uint64_t FrameRenderer::ItemSignature(const DrawItem& item) {
  Hasher h;
  h.Add(static_cast<int>(item.kind));
  h.Add(item.rect), h.Add(item.rotation), h.Add(item.alpha), h.Add(item.scale.x), h.Add(item.scale.y);
  h.Add(item.flipX), h.Add(item.flipY), h.Add(item.clipped);
  // The clip is hashed only while it is in force, so a change in an unused one causes no redraw.
  if (item.clipped) h.Add(item.clip);
  if (item.kind == DrawKind::Image || item.kind == DrawKind::Text) {
    Look look = LookOf(item.object);
    h.Add(look.pressed), h.Add(look.disabled);
  }
  // Coming to rest changes none of the item's properties, yet its texture is then baked exactly;
  // hashing the settled bits brings about that one further redraw.
  h.Add(Settled(item.image ? static_cast<const void*>(item.image)
                 : item.text ? static_cast<const void*>(item.text) : static_cast<const void*>(item.sprite)));
  if (const auto* image = item.image) {
    h.Add(image->color), h.Add(image->sprite), h.Add(image->fillAmount), h.Add(image->type), h.Add(image->fillMethod);
    h.Add(image->fillOrigin), h.Add(image->fillClockwise), h.Add(image->cornerRadius), h.Add(image->preserveAspect);
  } else if (const auto* text = item.text) {
    h.Add(text->text), h.Add(text->font), h.Add(text->color), h.Add(text->shownSize()), h.Add(text->alignment);
    h.Add(text->outline), h.Add(text->outlineColor), h.Add(text->outlineWidth), h.Add(text->lineSpacing), h.Add(text->wrap);
  } else if (const auto* sprite = item.sprite) {
    h.Add(sprite->sprite), h.Add(sprite->color);
    if (SpriteStandIn* standIn = FindSpriteStandIn(item)) h.Add(standIn->Signature(item));
  } else if (const auto* particles = item.particles) {
    h.Add(particles->sprite);
    for (const engine::Particle& p : particles->particles()) {
      h.Add(p.position.x), h.Add(p.position.y), h.Add(p.size), h.Add(p.color), h.Add(p.rotation);
    }
  }
  return h.h;
}

std::uint64_t FrameRenderer::Signature(engine::World& world) {
  Begin(world);
  Hasher h;
  h.Add(OutputSignature(world));
  // Items are hashed in walk order, so two overlapping ones that trade places change the result.
  engine::ui::Walk(world, [&](const DrawItem& item) { h.Add(ItemSignature(item)); });
  return h.h;
}

}  // namespace backends::sdl
