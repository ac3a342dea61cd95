#pragma once
#include <map>
#include <string>
#include <utility>

#include "backends/sdl/SpriteStandIn.h"

namespace skeleton {
struct Attachment;
struct DrawPart;
}

namespace backends::sdl::hero {

// Draws a world sprite whose object carries a skeleton as that skeleton's paper doll: every slot's
// attachment in drawing order, painted from its art name and colours, posed by the bones and fitted
// to the sprite's box (the skeleton's origin at the box's bottom centre). The material of each part
// shows its shader parameters: "_HologramFade" tints it cyan, thins it and runs scan lines over it,
// "_RainbowFade" runs colours across it, "_InnerOutlineFade" lights its edge and
// "_FullDistortionFade" fades the whole picture in: below 1 it shears into waving, thinning strips,
// 0 being fully scrambled (a material without the parameter is whole).
class DollStandIn final : public SpriteStandIn {
 public:
  bool Takes(const engine::ui::DrawItem& item) const override;
  void Draw(const engine::ui::DrawItem& item, const Target& target) override;
  std::uint64_t Signature(const engine::ui::DrawItem& item) const override;
  SDL_FRect Bounds(const engine::ui::DrawItem& item, const Target& target) const override;
  // Rasterizes every part the doll shows now at its size.
  int Prepare(const engine::ui::DrawItem& item, const Target& target) override;

  // The size each part was last baked at, in pixels.
  using BakedSizes = std::map<const skeleton::Attachment*, std::pair<int, int>>;

 private:
  BakedSizes sizes_;
};

// Registers the paper doll with every SDL frame renderer of the process; later calls do nothing.
void InstallPaperDoll();

}  // namespace backends::sdl::hero
