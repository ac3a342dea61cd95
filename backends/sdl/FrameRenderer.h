#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/TextureCache.h"
#include "engine/anim/Color.h"
#include "engine/input/Screen.h"
#include "engine/ui/Walk.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace backends::sdl {

class ArtBook;
class FontLibrary;

struct FrameStats {
  int items = 0;   // things drawn
  int baked = 0;   // textures made this frame
  bool partial = false;  // only the changed part of the picture was drawn again
};

// Draws what a world shows into an SDL renderer's whole output: world sprites behind the interface,
// then the canvases, the reference canvas letterboxed into the output. It reads only the engine's
// interface tree. The renderer, art book and fonts must outlive it.
class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, ArtBook& art, FontLibrary& fonts);

  // Clears and draws one frame (without presenting it).
  void Draw(engine::World& world);
  // Draws what changed since the last frame this renderer drew, and only where it changed, when the
  // output still holds that frame (SDL's software renderer keeps it) and every change has known
  // bounds; otherwise the whole frame. False when nothing changed and nothing was drawn.
  bool DrawChanges(engine::World& world);
  // Rasterizes the art of everything the active scene can show, hidden stage pictures included, at
  // the size it will be drawn, so that showing it later costs no rasterizing. Returns how many
  // pictures it prepared. Run it while a loading screen covers the scene.
  int PrepareArt(engine::World& world);
  // Changes whenever the picture Draw would make changes (up to hash collisions).
  std::uint64_t Signature(engine::World& world);
  const FrameStats& stats() const { return stats_; }
  TextureCache& cache() { return cache_; }

  static constexpr engine::Color kLetterbox{0.04f, 0.04f, 0.06f, 1.0f};
  // Behind the canvas of a scene without a camera.
  static constexpr engine::Color kNoCamera{0.1f, 0.1f, 0.14f, 1.0f};

 private:
  struct Look {
    bool pressed = false;
    bool disabled = false;
    SDL_FPoint pressCentre{};
  };
  struct Quad {
    SDL_FRect dst{};
    SDL_FPoint pivot{};
    float rotation = 0.0f;  // degrees counter-clockwise, about `pivot`
    bool flipX = false;
    bool flipY = false;
  };

  // One item of the last frame drawn: who it was, what it showed and where on the output.
  struct Record {
    const engine::GameObject* object = nullptr;
    engine::ui::DrawKind kind = engine::ui::DrawKind::Image;
    std::uint64_t signature = 0;
    bool bounded = false;  // texts can reach past their box; their changes redraw everything
    SDL_FRect bounds{};
  };

  void Begin(engine::World& world);
  // Walks the world into items_ and a record per item.
  void Collect(engine::World& world, std::vector<Record>& records);
  // Draws items_ inside `area` (the whole viewport, or a changed part of it over the last frame).
  void Paint(const SDL_Rect& area, bool partial, const std::vector<Record>& records);
  std::uint64_t OutputSignature(engine::World& world) const;
  std::uint64_t ItemSignature(const engine::ui::DrawItem& item);
  // Where on the output the item can paint; false when that is not known beforehand.
  bool ItemBounds(const engine::ui::DrawItem& item, SDL_FRect& bounds) const;
  void DrawOne(const engine::ui::DrawItem& item);
  void DrawImage(const engine::ui::DrawItem& item, const Look& look);
  void DrawSprite(const engine::ui::DrawItem& item);
  void DrawText(const engine::ui::DrawItem& item, const Look& look);
  void DrawParticles(const engine::ui::DrawItem& item);
  void DrawPicture(const std::string& sprite, float cornerRadius, const void* owner, Quad quad, engine::Color tint,
                   bool grey, const engine::ui::Image* fill, bool preserveAspect);
  void FillRadial(const TextureCache::Entry* texture, const Quad& quad, const engine::ui::Image& image, engine::Color tint);
  void Blit(const TextureCache::Entry& texture, const SDL_Rect* src, const Quad& quad, engine::Color tint);
  void FillPlain(const Quad& quad, engine::Color tint);

  // `bakedTint`: the colour multiplied into the picture, so the blit needs no colour modulation.
  const TextureCache::Entry* Art(const std::string& sprite, int width, int height, float radius, bool grey,
                                 const engine::Color* bakedTint = nullptr);
  const TextureCache::Entry* White();
  Look LookOf(const engine::GameObject* object);
  void SetClip(const engine::ui::DrawItem& item);
  // Baking sizes: exact for things that keep their size, coarser while something is being animated.
  int BakeSize(const void* owner, int axis, float pixels);
  // True when the owner has shown this colour for a while (not in a colour or fade animation).
  bool TintSteady(const void* owner, engine::Color tint);
  // Which of the owner's colour, width and height have rested long enough to be baked exactly (one
  // bit each); it is drawn again when that changes.
  int Settled(const void* owner) const;
  // An opaque picture over the whole letterboxed area: nothing drawn before it can be seen.
  bool CoversViewport(const engine::ui::DrawItem& item);

  SDL_FRect CanvasRect(const engine::Rect& r) const;
  SDL_FPoint CanvasPoint(engine::Vec2 p) const;
  engine::Vec2 WorldToCanvas(engine::Vec2 world) const;

  SDL_Renderer* renderer_;
  ArtBook& art_;
  FontLibrary& fonts_;
  TextureCache cache_;
  FrameStats stats_;
  engine::World* world_ = nullptr;
  int outW_ = 0;
  int outH_ = 0;
  engine::ScreenMapping mapping_{};
  SDL_Rect viewport_{};
  bool clipSet_ = false;
  SDL_Rect clip_{};
  bool hasCamera_ = false;
  engine::Vec2 cameraPos_{};
  float cameraHalfHeight_ = 5.0f;
  long frame_ = 0;
  struct SizeHistory {
    float last = 0.0f;
    long changed = -1000;
    long seen = 0;
  };
  std::unordered_map<const void*, SizeHistory> sizes_[2];
  struct TintHistory {
    engine::Color last{};
    long changed = -1000;
    long seen = 0;
  };
  std::unordered_map<const void*, TintHistory> tints_;
  std::unordered_map<const engine::GameObject*, Look> looks_;  // this frame's, by object
  bool software_ = false;  // SDL's software blitter is slow at colour modulation and blended fills
  std::vector<engine::ui::DrawItem> items_;
  SDL_Rect area_{};  // what this frame draws: the viewport, or the changed part of it
  std::vector<Record> drawn_;
  std::uint64_t drawnOutput_ = 0;
  bool hasDrawn_ = false;
};

}  // namespace backends::sdl
