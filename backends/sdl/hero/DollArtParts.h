#pragma once
#include <algorithm>
#include <map>
#include <string>

#include "backends/sdl/Raster.h"
#include "engine/anim/Color.h"

// Pieces shared by the doll's drawing files; not part of the library's surface.
namespace backends::sdl::hero::art {

using engine::Color;

// The box being painted and its two colours, with coordinates as fractions of the box.
struct Pen {
  Raster& r;
  float w;
  float h;
  Color color;
  Color accent;

  float X(float f) const { return f * w; }
  float Y(float f) const { return f * h; }
  float S(float f) const { return f * std::min(w, h); }
  static Paint Solid(Color c) { return Paint::Solid(c); }
  // Top lighter, bottom darker: the doll's soft light from above.
  Paint Lit(Color c, float y0 = 0.0f, float y1 = 1.0f) const {
    return Paint::Vertical(Shade(c, 1.12f), Shade(c, 0.86f), Y(y0), Y(y1));
  }
  static Color Shade(Color c, float f) {
    auto ch = [f](float v) { return f <= 1.0f ? v * f : v + (1.0f - v) * (f - 1.0f); };
    return {std::clamp(ch(c.r), 0.0f, 1.0f), std::clamp(ch(c.g), 0.0f, 1.0f), std::clamp(ch(c.b), 0.0f, 1.0f), c.a};
  }
  void Outline(float x, float y, float bw, float bh, float radius) const {
    r.StrokeRoundedRect(x, y, bw, bh, radius, std::max(1.0f, S(0.05f)), Paint::Solid(Shade(color, 0.6f).WithAlpha(0.7f)));
  }
};

using PartFn = void (*)(const Pen&);
using Registry = std::map<std::string, PartFn, std::less<>>;

// A small deterministic noise value in 0..1.
inline float Noise(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// A blocky picture: cells of the main colour, some lighter or darker, as in a voxel game.
void Blocks(const Pen& p, float x, float y, float bw, float bh, int columns, int seed, Color base);

void AddBodyArt(Registry& registry);
void AddClothesArt(Registry& registry);
void AddGearArt(Registry& registry);

}  // namespace backends::sdl::hero::art
