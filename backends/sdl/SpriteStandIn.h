#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "backends/sdl/TextureCache.h"
#include "engine/ui/Walk.h"

namespace backends::sdl {

class ArtBook;

// Draws some world sprites in their own way, in the sprite's box (the hero's paper doll stands in
// for his sprite). Stand-ins are registered once for the process; every frame renderer asks them in
// order of registration, and a sprite no stand-in takes is drawn as usual.
class SpriteStandIn {
 public:
  struct Target {
    SDL_Renderer* renderer = nullptr;
    TextureCache* cache = nullptr;  // the frame renderer's; entries live until the frame ends
    ArtBook* art = nullptr;         // the frame renderer's pictures
    SDL_FRect box{};                // the sprite's box in output pixels, before rotation
    SDL_FPoint pivot{};
    float rotation = 0.0f;          // degrees counter-clockwise about `pivot`
    bool flipX = false;
    bool flipY = false;
  };

  virtual ~SpriteStandIn() = default;
  virtual bool Takes(const engine::ui::DrawItem& item) const = 0;
  virtual void Draw(const engine::ui::DrawItem& item, const Target& target) = 0;
  // Changes whenever what Draw would make of the item changes.
  virtual std::uint64_t Signature(const engine::ui::DrawItem& item) const = 0;
  // The part of the output Draw may paint, in output pixels (`target` without renderer or cache);
  // by default the box turned about the pivot.
  virtual SDL_FRect Bounds(const engine::ui::DrawItem& item, const Target& target) const;
  // Bakes ahead what Draw would bake for the item, while a loading screen covers it; returns how
  // many pictures it made.
  virtual int Prepare(const engine::ui::DrawItem&, const Target&) { return 0; }
};

void AddSpriteStandIn(std::shared_ptr<SpriteStandIn> standIn);
// The first stand-in that takes the item, or nullptr.
SpriteStandIn* FindSpriteStandIn(const engine::ui::DrawItem& item);

}  // namespace backends::sdl
