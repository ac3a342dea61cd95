/*
 * Paints a named part into an image by looking up its painter and handing it a pen with the
 * image's size and two colours. The painters come from the body, clothes and gear groups, gathered
 * once on first use. A name with no painter gets a plain panel.
 */
#include "backends/sdl/hero/DollArt.h"

#include "backends/sdl/hero/DollArtParts.h"

namespace backends::sdl::hero {
namespace art {

// Cells are kept near square by rounding the row count: 80 by 64 with 8 columns gives cells 10
// wide and 6 rows about 10.7 high.
void Blocks(const Pen& p, float x, float y, float bw, float bh, int columns, int seed, Color base) {
  float cell = bw / static_cast<float>(std::max(columns, 1));
  int rows = std::max(1, static_cast<int>(bh / cell + 0.5f));
  float ch = bh / static_cast<float>(rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      float n = Noise(i, j, seed);
      Color c = Pen::Shade(base, n < 0.25f ? 0.82f : n > 0.8f ? 1.12f : 1.0f);
      // The extra 0.6 overlaps neighbouring cells so no seams show between them.
      p.r.FillRect(x + i * cell, y + j * ch, cell + 0.6f, ch + 0.6f, Paint::Solid(c));
    }
  }
}

}  // namespace art

namespace {

const art::Registry& Parts() {
  static const art::Registry registry = [] {
    art::Registry r;
    art::AddBodyArt(r);
    art::AddClothesArt(r);
    art::AddGearArt(r);
    return r;
  }();
  return registry;
}

// Plainly a stand-in, yet in the outfit's colours.
void Panel(const art::Pen& p) {
  float radius = p.S(0.25f);
  p.r.FillRoundedRect(0, 0, p.w, p.h, radius, p.Lit(p.color));
  p.r.StrokeRoundedRect(0, 0, p.w, p.h, radius, std::max(1.0f, p.S(0.08f)), Paint::Solid(p.accent));
}

}  // namespace

void PaintPart(RgbaImage& image, std::string_view name, engine::Color color, engine::Color accent) {
  Raster raster(image);
  art::Pen pen{raster, static_cast<float>(image.width), static_cast<float>(image.height), color, accent};
  auto it = Parts().find(name);
  if (it == Parts().end()) return Panel(pen);
  it->second(pen);
}

bool KnowsArt(std::string_view name) { return Parts().find(name) != Parts().end(); }

}  // namespace backends::sdl::hero
