/*
 * Paints the particle, spark, star and map pictures, and holds the shading, star and noise helpers
 * declared in ArtParts.h. A painter measures its request with Box and derives its shapes from
 * that, so proportions hold as the size changes. Later fills cover earlier ones, which makes the
 * order of calls the layering. AddItemArt enters the painters in the registry by name.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "backends/sdl/ArtParts.h"

namespace backends::sdl::art {

using engine::Color;
using engine::Vec2;

// Up to 1 the colour is multiplied; above 1 the excess, capped at 1, blends it towards white, so
// 1.12 goes 12% of the way. Alpha is kept either way.
Color Shade(Color c, float f) {
  if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = std::min(f - 1.0f, 1.0f);
  return Color::Lerp(c, Color::White().WithAlpha(c.a), t);
}

// Corners alternate between the outer and inner radius, starting at -90 degrees, which is up
// because y grows downwards. Five tips give ten corners, 36 degrees apart.
std::vector<Vec2> StarPoints(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / points;
    float rad = i % 2 == 0 ? outer : inner;
    out.push_back({cx + std::cos(a) * rad, cy + std::sin(a) * rad});
  }
  return out;
}

// Unsigned arithmetic wraps, so negative coordinates are well defined. The low 24 bits fit a float
// exactly, and dividing by their maximum lets the result reach 1 itself.
float Hash01(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

namespace {

// A particle: a bright core in a soft halo.
void Dot(Raster& r, const ArtRequest& q) {
  Box b(q);
  r.FillCircle(b.cx, b.cy, b.side * 0.5f, Paint::Radial(Color{1, 1, 1, 0.8f}, Color{1, 1, 1, 0}, b.cx, b.cy, b.side * 0.5f));
  r.FillCircle(b.cx, b.cy, b.side * 0.22f, Paint::Solid(Color::White()));
}

void Spark(Raster& r, const ArtRequest& q) {
  Box b(q);
  r.FillPolygon(StarPoints(b.cx, b.cy, b.side * 0.5f, b.side * 0.1f, 4),
                Paint::Radial(Color::White(), Color{1, 1, 1, 0.3f}, b.cx, b.cy, b.side * 0.5f));
}

void FxStar(Raster& r, const ArtRequest& q) {
  Box b(q);
  r.FillPolygon(StarPoints(b.cx, b.cy * 1.05f, b.side * 0.5f, b.side * 0.22f), Paint::Solid(Color::White()));
}

void MapNode(Raster& r, const ArtRequest& q) {
  Box b(q);
  float rad = b.side * 0.46f;
  r.FillCircle(b.cx, b.cy + rad * 0.08f, rad, Paint::Solid(Color{0, 0, 0, 0.3f}));
  r.FillCircle(b.cx, b.cy, rad, Paint::Solid(Color::White()));
  r.FillCircle(b.cx, b.cy, rad * 0.82f, Paint::Vertical(Rgb(255, 214, 80), Rgb(240, 150, 20), b.cy - rad, b.cy + rad));
  r.FillEllipse(b.cx, b.cy - rad * 0.45f, rad * 0.5f, rad * 0.2f, Paint::Solid(Color{1, 1, 1, 0.45f}));
}

void MapNodeLocked(Raster& r, const ArtRequest& q) {
  Box b(q);
  float rad = b.side * 0.46f;
  r.FillCircle(b.cx, b.cy + rad * 0.08f, rad, Paint::Solid(Color{0, 0, 0, 0.3f}));
  r.FillCircle(b.cx, b.cy, rad, Paint::Solid(Color::Gray(0.85f)));
  r.FillCircle(b.cx, b.cy, rad * 0.82f, Paint::Vertical(Color::Gray(0.62f), Color::Gray(0.45f), b.cy - rad, b.cy + rad));
  float lw = rad * 0.56f, lh = rad * 0.44f;
  r.StrokeCircle(b.cx, b.cy - lh * 0.35f, lw * 0.32f, rad * 0.1f, Paint::Solid(Color::Gray(0.92f)));
  // Painted after the ring so that the body hides the ring's lower part.
  r.FillRoundedRect(b.cx - lw * 0.5f, b.cy - lh * 0.25f, lw, lh, lh * 0.2f, Paint::Solid(Color::Gray(0.95f)));
}

void MapPath(Raster& r, const ArtRequest& q) {
  Box b(q);
  float d = std::min(b.w, b.h) * 0.8f;
  float gap = d * 1.7f;
  bool across = b.w >= b.h;
  float len = across ? b.w : b.h;
  // A 100x20 picture has d = 16 and gap = 27.2, so dots sit at 8, 35.2, 62.4 and 89.6.
  for (float t = d * 0.5f; t < len; t += gap) {
    float x = across ? t : b.cx, y = across ? b.cy : t;
    r.FillCircle(x, y, d * 0.5f, Paint::Solid(Color::White()));
  }
}

}  // namespace

void AddItemArt(Registry& reg) {
  reg["fx/dot"] = Dot;
  reg["fx/spark"] = Spark;
  reg["fx/star"] = FxStar;
  reg["map/node"] = MapNode;
  reg["map/node_locked"] = MapNodeLocked;
  reg["map/path"] = MapPath;
}

}  // namespace backends::sdl::art
