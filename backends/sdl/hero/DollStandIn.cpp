/*
 * Draws a skeleton-animated doll in place of a sprite, as a stack of flat pictures that are moved,
 * turned and tinted part by part. A part's picture is baked at about its size on the screen and
 * kept in the target's texture cache under its art, size and colours; Prepare fills that cache
 * ahead and Draw bakes whatever it still lacks. Both go through DollPainter and share one table of
 * remembered sizes, so they arrive at the same cache keys. Bounds uses the same placement to tell
 * where the doll may paint, and Signature condenses its state into a number for spotting changes.
 */
#include "backends/sdl/hero/DollStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Raster.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/skeleton/SkeletonAnimation.h"

namespace backends::sdl::hero {
namespace {

using engine::Color;
using skeleton::DrawPart;

// Strengths from 0 to 1. Anything up to 0.004, about one step of an 8-bit channel, counts as off,
// so a nearly faded effect takes the cheap path in Part.
struct Effect {
  float hologram = 0.0f;
  float outline = 0.0f;
  float rainbow = 0.0f;
  float distortion = 0.0f;
  bool any() const { return hologram > 0.004f || outline > 0.004f || rainbow > 0.004f || distortion > 0.004f; }
};

// Property ids are looked up once and kept. A part without a material gets all zeros, and a
// distortion parameter of 0.8 gives a strength of 0.2.
Effect EffectOf(const skeleton::Material* m) {
  static const int hologram = skeleton::Material::PropertyToID("_HologramFade");
  static const int outline = skeleton::Material::PropertyToID("_InnerOutlineFade");
  static const int rainbow = skeleton::Material::PropertyToID("_RainbowFade");
  static const int distortion = skeleton::Material::PropertyToID("_FullDistortionFade");
  if (!m) return {};
  auto get = [m](int id) { return std::clamp(m->GetFloat(id), 0.0f, 1.0f); };
  // The distortion parameter fades the intact picture in: 1 (or unset) is whole, 0 fully scrambled.
  float scrambled = m->HasFloat(distortion) ? 1.0f - get(distortion) : 0.0f;
  return {get(hologram), get(outline), get(rainbow), scrambled};
}

// Clamping comes before the conversion, as a value outside a byte's range would wrap; 0.5 becomes
// 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Colours that round to the same bytes give the same text, and so share one cached picture.
std::string Hex(Color c) {
  char text[12];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  return text;
}

// A part is baked at its size on the screen; while it breathes, bounces or flexes within a few
// percent of that size it keeps the picture and is scaled, so motion does not bake every frame.
bool Near(int baked, float wanted) { return std::abs(static_cast<float>(baked) - wanted) <= std::max(1.5f, 0.06f * wanted); }

Color Hue(float h) {
  h = (h - std::floor(h)) * 6.0f;
  float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
  switch (static_cast<int>(h)) {
    case 0: return {1, x, 0, 1};
    case 1: return {x, 1, 0, 1};
    case 2: return {0, 1, x, 1};
    case 3: return {0, x, 1, 1};
    case 4: return {x, 0, 1, 1};
    default: return {1, 0, x, 1};
  }
}

// The picture's shape in white, for the light that effects add over it.
RgbaImage Mask(const RgbaImage& src) {
  RgbaImage out = src;
  // Alpha stays as it is, so soft outlines survive; with white pixels the tint given to Copy
  // becomes the colour that shows.
  for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;
  return out;
}

// The opaque rim of a picture, as white on clear.
RgbaImage Edge(const RgbaImage& src) {
  RgbaImage out;
  out.width = src.width;
  out.height = src.height;
  out.pixels.assign(src.pixels.size(), 0);
  // The rim is a twelfth of the shorter side, at least one pixel: a 48 by 120 picture gets 4.
  int reach = std::max(1, std::min(src.width, src.height) / 12);
  // Places outside the picture count as clear, so a shape that touches the border gets a rim there
  // too.
  auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < src.width && y < src.height && src.at(x, y)[3] > 127; };
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      if (!solid(x, y)) continue;
      // Solid at this distance in all four directions means inside, and the pixel stays clear.
      if (solid(x - reach, y) && solid(x + reach, y) && solid(x, y - reach) && solid(x, y + reach)) continue;
      std::uint8_t* p = out.at(x, y);
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  }
  return out;
}

// Where a part lands on the screen, before any effect.
struct Placement {
  SDL_FPoint centre{};
  float width = 0.0f;
  float height = 0.0f;
  float angle = 0.0f;  // SDL's degrees, clockwise on the screen
  bool mirrored = false;
};

using BakedSizes = DollStandIn::BakedSizes;

// Made for a single call on one target: it holds a reference to the target, which has to outlive
// it, and a pointer to the remembered sizes.
class DollPainter {
 public:
  // sx_ and sy_ are pixels per skeleton unit, so the units must not be zero. Without `sizes`, each
  // part is measured afresh.
  DollPainter(const SpriteStandIn::Target& target, float unitsWide, float unitsHigh, double now, BakedSizes* sizes = nullptr)
      : t_(target), sx_(target.box.w / unitsWide), sy_(target.box.h / unitsHigh), now_(static_cast<float>(now)), sizes_(sizes) {
    // A target without a renderer leaves software_ false, which lets Prepare and Bounds work
    // without one.
    SDL_RendererInfo info{};
    software_ = target.renderer && SDL_GetRendererInfo(target.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  // Bakes the part's picture if it is not in the cache yet; true when it did.
  bool Bake(const DrawPart& part) {
    // Placement, size and key are worked out just as in Part, so what is baked here is what Part
    // will look up. Parts under half a pixel are skipped in both.
    Placement at = Place(part);
    if (at.width < 0.5f || at.height < 0.5f) return false;
    auto [bw, bh] = BakeSize(part.attachment, at.width, at.height);
    std::string key = Key(*part.attachment, bw, bh);
    if (t_.cache->Find(key)) return false;
    return t_.cache->Put(key, Picture(*part.attachment, bw, bh)) != nullptr;
  }

  void Part(const DrawPart& part, int index) {
    Placement at = Place(part);
    if (at.width < 0.5f || at.height < 0.5f) return;
    const skeleton::Attachment& a = *part.attachment;
    auto [bw, bh] = BakeSize(part.attachment, at.width, at.height);
    std::string key = Key(a, bw, bh);
    const TextureCache::Entry* picture = t_.cache->Find(key);
    // Stays empty when the picture comes from the cache; its pixels are then made again only if a
    // derived picture needs them.
    RgbaImage baked;
    if (!picture) {
      baked = Picture(a, bw, bh);
      picture = t_.cache->Put(key, baked);
    }
    if (!picture || !picture->texture) return;
    Effect fx = EffectOf(part.material);
    if (!fx.any()) {
      Copy(picture->texture, nullptr, at, 0.0f, part.color, SDL_BLENDMODE_BLEND);
      return;
    }
    // Finds or makes a white companion of the picture, cached under the same key plus a suffix so
    // that it changes size and colours along with it.
    auto derived = [&](const char* suffix, RgbaImage (*make)(const RgbaImage&)) {
      if (const TextureCache::Entry* found = t_.cache->Find(key + suffix)) return found;
      if (baked.pixels.empty()) baked = Picture(a, bw, bh);
      return t_.cache->Put(key + suffix, make(baked));
    };
    const TextureCache::Entry* mask = derived("|mask", Mask);
    const TextureCache::Entry* edge = fx.outline > 0.004f ? derived("|edge", Edge) : nullptr;
    // `picture` and `mask` are used here after later Put calls, so the cache has to keep its
    // entries in place while adding new ones.
    Effects(*picture, mask, edge, at, part.color, fx, index);
  }

  // Where Part may paint: the part's turned box, widened by the distortion's sway while it runs.
  SDL_FRect Extent(const DrawPart& part) const {
    Placement at = Place(part);
    float a = at.angle * 3.14159265f / 180.0f, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // Half sizes of the upright box around the turned part: 100 by 40 at 90 degrees gives 20 and
    // 50.
    float hx = 0.5f * (at.width * c + at.height * s), hy = 0.5f * (at.width * s + at.height * c);
    // The sway runs along the part's own width and turns with it, so it is added in both
    // directions.
    float sway = Amplitude(EffectOf(part.material), at);
    hx += sway, hy += sway;
    return {at.centre.x - hx, at.centre.y - hy, 2.0f * hx, 2.0f * hy};
  }

 private:
  static std::string Key(const skeleton::Attachment& a, int width, int height) {
    return "doll|" + a.art + "|" + std::to_string(width) + "x" + std::to_string(height) + "|" + Hex(a.color) + Hex(a.accent);
  }

  std::pair<int, int> BakeSize(const skeleton::Attachment* a, float width, float height) {
    std::pair<int, int> size{std::max(2, static_cast<int>(std::lround(width))), std::max(2, static_cast<int>(std::lround(height)))};
    if (!sizes_) return size;
    // Every skeleton loaded brings its own attachments; old ones are forgotten rather than kept forever.
    if (sizes_->size() > 4096) sizes_->clear();
    // With 100 remembered, a width of 105 keeps the picture (5 is within 6.3) while 107 replaces
    // it (7 is more than 6.42). If either side is off, both are renewed. The table is cleared
    // before this insertion, never after, so `it` stays valid.
    auto [it, added] = sizes_->try_emplace(a, size);
    if (!added && !(Near(it->second.first, width) && Near(it->second.second, height))) it->second = size;
    return it->second;
  }

  // The part's SVG file filling its box; data naming a part without a file shows a plain panel in
  // the attachment's two colours, so new data can be tried before its picture is drawn.
  RgbaImage Picture(const skeleton::Attachment& a, int width, int height) const {
    if (t_.art && !t_.art->FileFor(a.art).empty()) return t_.art->Bake(a.art, {width, height});
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Widening the first factor makes the whole product a size_t. The zeros leave the corners
    // outside the rounded panel clear.
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    Raster r(image);
    float w = static_cast<float>(width), h = static_cast<float>(height), radius = 0.25f * std::min(w, h);
    r.FillRoundedRect(0, 0, w, h, radius, Paint::Solid(a.color));
    r.StrokeRoundedRect(0, 0, w, h, radius, std::max(1.0f, 0.08f * std::min(w, h)), Paint::Solid(a.accent));
    return image;
  }

  // The largest sideways shift in pixels. Extent and Effects both use it, so the bounds follow the
  // wave: width 50, box height 200 and distortion 0.5 give 0.5 * (9 + 4) = 6.5.
  float Amplitude(const Effect& fx, const Placement& at) const { return fx.distortion * (0.18f * at.width + 0.02f * t_.box.h); }

  SDL_FPoint ToScreen(engine::Vec2 p) const {
    float x = t_.flipX ? -p.x : p.x;
    // Skeleton space has its origin at the middle of the box's bottom edge, with y upwards. In a
    // 200 by 300 box at (0, 0) with 100 pixels per unit, (0.5, 1) lands on (150, 200).
    SDL_FPoint s{t_.box.x + t_.box.w * 0.5f + x * sx_, t_.box.y + t_.box.h - p.y * sy_};
    if (std::abs(t_.rotation) < 0.01f) return s;
    float r = t_.rotation * 3.14159265f / 180.0f, c = std::cos(r), n = std::sin(r);
    float dx = s.x - t_.pivot.x, dy = s.y - t_.pivot.y;
    // A positive rotation turns counter-clockwise on the screen: at 90 degrees a point 10 to the
    // right of the pivot ends up 10 above it.
    return {t_.pivot.x + dx * c + dy * n, t_.pivot.y - dx * n + dy * c};
  }

  Placement Place(const DrawPart& part) const {
    const skeleton::Affine& m = part.transform;
    Placement at;
    at.centre = ToScreen({m.x, m.y});
    at.width = part.attachment->width * m.ScaleX() * sx_;
    at.height = part.attachment->height * m.ScaleY() * sy_;
    // The turn of the box's up axis, which stays right for mirrored bones too.
    float up = std::atan2(-m.b, m.d) * 180.0f / 3.14159265f;
    // Two mirrorings cancel, so a flipped attachment on a mirrored bone is drawn unflipped.
    bool flip = m.Mirrored() != part.attachment->flipX;
    if (t_.flipX) {
      up = -up;
      flip = !flip;
    }
    // Both turns are counter-clockwise and SDL's is clockwise, hence the minus: 30 on the bone and
    // 10 on the target give -40, or 20 when the target is flipped.
    at.angle = -(up + t_.rotation);
    at.mirrored = flip;
    return at;
  }

  // `top` and `share` pick a strip as fractions of the part's height, matching `src`. Blend mode
  // and tint stay set on a texture, and parts may share one, so they are set again for each copy.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const Placement& at, float shift, Color tint, SDL_BlendMode mode,
            float top = 0.0f, float share = 1.0f) {
    if (tint.a <= 0.003f) return;
    SDL_FRect dst{at.centre.x - at.width * 0.5f + shift, at.centre.y - at.height * 0.5f + top * at.height, at.width,
                  at.height * share};
    // The turning point is the part's centre seen from this strip's corner. All strips therefore
    // turn as one piece, and `shift` moves them along the part's own width.
    SDL_FPoint about{at.centre.x - dst.x, at.centre.y - dst.y};
    SDL_SetTextureBlendMode(texture, mode);
    // In software, a turned part shows nearest sampling's steps along its outline; an upright one at
    // about its baked size looks the same either way, and nearest costs a fraction there.
    if (software_) {
      bool upright = std::abs(std::remainder(at.angle, 360.0f)) < 0.5f;
      SDL_SetTextureScaleMode(texture, upright ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    SDL_RenderCopyExF(t_.renderer, texture, src, &dst, at.angle, &about, at.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }

  // The part in horizontal strips, each shifted by the distortion wave, with the hologram, rainbow
  // and rim passes over the same strips.
  void Effects(const TextureCache::Entry& picture, const TextureCache::Entry* mask, const TextureCache::Entry* edge,
               const Placement& at, Color tint, const Effect& fx, int index) {
    // One strip for about 3 pixels of height, so 90 pixels give 30, within 4 to 48.
    int strips = std::clamp(static_cast<int>(at.height / 3.0f), 4, 48);
    Color cyan{0.25f, 0.95f, 1.0f, 1.0f};
    // The hologram dims the picture's own colours and lights its shape in cyan over them.
    Color base = Color::Lerp(tint, tint * Color{0.35f, 0.6f, 0.7f, 1.0f}, fx.hologram);
    // At full hologram and full distortion 0.65 * 0.4 = 0.26 of the tint's alpha is left.
    base.a = tint.a * (1.0f - 0.35f * fx.hologram) * (1.0f - 0.6f * fx.distortion);
    float amplitude = Amplitude(fx, at);
    int scan = static_cast<int>(now_ * 14.0f);
    for (int i = 0; i < strips; ++i) {
      // Each strip starts on the row where the last one ended, so rounding leaves no gap: 10 rows
      // in 4 strips are cut at 0, 2, 5, 7 and 10. A picture with fewer rows than strips yields
      // empty ones, which are skipped.
      int y0 = picture.height * i / strips, y1 = picture.height * (i + 1) / strips;
      if (y1 <= y0) continue;
      SDL_Rect src{0, y0, picture.width, y1 - y0};
      float top = static_cast<float>(y0) / picture.height, share = static_cast<float>(y1 - y0) / picture.height;
      // The part's index shifts the phase, so neighbouring parts do not sway in step.
      float shift = amplitude * std::sin(now_ * 11.0f + static_cast<float>(i) * 0.85f + static_cast<float>(index));
      Color strip = base;
      // Dims every third strip; as `scan` grows by one the dark strips move up by one.
      if (fx.hologram > 0.004f && (i + scan) % 3 == 0) strip.a *= 1.0f - 0.65f * fx.hologram;
      Copy(picture.texture, &src, at, shift, strip, SDL_BLENDMODE_BLEND, top, share);
      // If the mask could not be had, the picture itself is added as the light.
      SDL_Texture* light = mask && mask->texture ? mask->texture : picture.texture;
      if (fx.hologram > 0.004f) {
        // Dividing by the base alpha leaves just the dimming of the scan line, so the light
        // darkens with its strip but does not inherit the base's fading. The floor of 0.01 avoids
        // dividing by zero.
        Copy(light, &src, at, shift, cyan.WithAlpha(strip.a / std::max(base.a, 0.01f) * fx.hologram * 0.45f * tint.a),
             SDL_BLENDMODE_ADD, top, share);
      }
      if (fx.rainbow > 0.004f) {
        Color hue = Hue(now_ * 0.7f + static_cast<float>(i) / strips * 0.9f + static_cast<float>(index) * 0.07f);
        hue.a = fx.rainbow * 0.5f * tint.a;
        Copy(light, &src, at, shift, hue, SDL_BLENDMODE_ADD, top, share);
      }
      if (edge && edge->texture) {
        Copy(edge->texture, &src, at, shift, Color{0.8f, 1.0f, 1.0f, fx.outline * tint.a}, SDL_BLENDMODE_ADD, top, share);
      }
    }
  }

  const SpriteStandIn::Target& t_;
  float sx_;
  float sy_;
  float now_;
  BakedSizes* sizes_;
  bool software_ = false;
};

skeleton::SkeletonAnimation* DollOf(const engine::ui::DrawItem& item) {
  return item.object ? item.object->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
}

}  // namespace

bool DollStandIn::Takes(const engine::ui::DrawItem& item) const {
  return item.kind == engine::ui::DrawKind::Sprite && DollOf(item) != nullptr;
}

void DollStandIn::Draw(const engine::ui::DrawItem& item, const Target& target) {
  skeleton::SkeletonAnimation* doll = DollOf(item);
  if (!doll || !target.renderer || !target.cache) return;
  const skeleton::SkeletonData& data = doll->skeleton().data();
  // A doll was found, so item.object is not null here.
  DollPainter painter(target, data.width, data.height, item.object->world().time().time, &sizes_);
  int index = 0;
  // Parts are painted in the order DrawParts gives, later ones on top; the index sets each part's
  // phase in the effects.
  for (const DrawPart& part : doll->DrawParts()) painter.Part(part, index++);
}

int DollStandIn::Prepare(const engine::ui::DrawItem& item, const Target& target) {
  skeleton::SkeletonAnimation* doll = DollOf(item);
  if (!doll || !target.cache) return 0;
  const skeleton::SkeletonData& data = doll->skeleton().data();
  // Baking does not depend on the time, so zero will do.
  DollPainter painter(target, data.width, data.height, 0.0, &sizes_);
  int baked = 0;
  for (const DrawPart& part : doll->DrawParts()) baked += painter.Bake(part);
  return baked;
}

SDL_FRect DollStandIn::Bounds(const engine::ui::DrawItem& item, const Target& target) const {
  skeleton::SkeletonAnimation* doll = DollOf(item);
  if (!doll) return {};
  const skeleton::SkeletonData& data = doll->skeleton().data();
  DollPainter painter(target, data.width, data.height, 0.0);
  SDL_FRect all{};
  for (const DrawPart& part : doll->DrawParts()) {
    SDL_FRect r = painter.Extent(part);
    // An empty rectangle stands for nothing gathered yet, and the first part with an area replaces
    // it.
    if (all.w <= 0.0f || all.h <= 0.0f) {
      all = r;
      continue;
    }
    // The far corner is taken before x and y move, as the width and height are measured from it:
    // {10, 0, 20, 10} joined with {0, 5, 15, 20} gives {0, 0, 30, 25}.
    float x1 = std::max(all.x + all.w, r.x + r.w), y1 = std::max(all.y + all.h, r.y + r.h);
    all.x = std::min(all.x, r.x), all.y = std::min(all.y, r.y);
    all.w = x1 - all.x, all.h = y1 - all.y;
  }
  return all;
}

std::uint64_t DollStandIn::Signature(const engine::ui::DrawItem& item) const {
  skeleton::SkeletonAnimation* doll = DollOf(item);
  if (!doll) return 0;
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    // Mixes byte by byte in the FNV-1a manner, XOR and then multiply, so the order of the parts
    // counts as well.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  bool animated = false;
  for (const DrawPart& part : doll->DrawParts()) {
    // Hashes the pointer and not what it points to, so editing an attachment in place does not
    // change the result. The target is not an input either: its box, flip and rotation have to be
    // compared separately.
    add(&part.attachment, sizeof part.attachment);
    add(&part.transform, sizeof part.transform);
    add(&part.color, sizeof part.color);
    if (part.material) {
      std::uint64_t version = part.material->version();
      add(&version, sizeof version);
      animated = animated || EffectOf(part.material).any();
    }
  }
  // The effects move by themselves while they show.
  if (animated) {
    // Adding the frame number makes the signature differ from frame to frame while an effect
    // shows; a doll at rest keeps the same one.
    long frame = item.object->world().time().frameCount;
    add(&frame, sizeof frame);
  }
  return h;
}

void InstallPaperDoll() {
  // The initialiser of a local static runs once, so calling this again registers nothing more.
  static const bool installed = [] {
    AddSpriteStandIn(std::make_shared<DollStandIn>());
    return true;
  }();
  (void)installed;
}

}  // namespace backends::sdl::hero
