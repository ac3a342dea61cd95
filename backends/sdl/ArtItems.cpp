#include <algorithm>
#include <cmath>
#include <cstdint>

#include "backends/sdl/ArtParts.h"

namespace backends::sdl::art {

using engine::Color;
using engine::Vec2;

Color Shade(Color c, float f) {
  if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = std::min(f - 1.0f, 1.0f);
  return Color::Lerp(c, Color::White().WithAlpha(c.a), t);
}

std::vector<Vec2> StarPoints(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / points;
    float rad = i % 2 == 0 ? outer : inner;
    out.push_back({cx + std::cos(a) * rad, cy + std::sin(a) * rad});
  }
  return out;
}

float Hash01(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

namespace {

struct Box {
  float w, h, side, cx, cy;
  explicit Box(const ArtRequest& q)
      : w(static_cast<float>(q.width)), h(static_cast<float>(q.height)), side(std::min(w, h)), cx(w * 0.5f), cy(h * 0.5f) {}
};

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
  r.FillRoundedRect(b.cx - lw * 0.5f, b.cy - lh * 0.25f, lw, lh, lh * 0.2f, Paint::Solid(Color::Gray(0.95f)));
}

void MapPath(Raster& r, const ArtRequest& q) {
  Box b(q);
  float d = std::min(b.w, b.h) * 0.8f;
  float gap = d * 1.7f;
  bool across = b.w >= b.h;
  float len = across ? b.w : b.h;
  for (float t = d * 0.5f; t < len; t += gap) {
    float x = across ? t : b.cx, y = across ? b.cy : t;
    r.FillCircle(x, y, d * 0.5f, Paint::Solid(Color::White()));
  }
}

}  // namespace

void DrawHero(Raster& r, const ArtRequest& q) {
  Box b(q);
  // Torbek in a hoodie with a headset; the hoodie changes colour with each outfit stage.
  static const Color kHoodies[] = {Rgb(230, 70, 60), Rgb(60, 130, 230), Rgb(60, 170, 90), Rgb(150, 80, 210),
                                   Rgb(240, 160, 30), Rgb(40, 40, 52)};
  Color hoodie = kHoodies[static_cast<std::size_t>(std::max(q.stage, 0)) % std::size(kHoodies)];
  float u = std::min(b.w / 0.62f, b.h);  // height of the figure
  float x = b.cx, top = (b.h - u) * 0.5f;
  auto Y = [&](float f) { return top + f * u; };
  Color skin = Rgb(248, 204, 160), hair = Rgb(90, 56, 36), jeans = Rgb(52, 74, 120);
  r.FillEllipse(x, Y(0.985f), u * 0.24f, u * 0.018f, Paint::Solid(Color{0, 0, 0, 0.25f}));
  r.FillRoundedRect(x - u * 0.15f, Y(0.68f), u * 0.13f, u * 0.29f, u * 0.04f, Paint::Solid(jeans));
  r.FillRoundedRect(x + u * 0.02f, Y(0.68f), u * 0.13f, u * 0.29f, u * 0.04f, Paint::Solid(jeans));
  r.FillRoundedRect(x - u * 0.17f, Y(0.95f), u * 0.15f, u * 0.045f, u * 0.02f, Paint::Solid(Color::Gray(0.95f)));
  r.FillRoundedRect(x + u * 0.02f, Y(0.95f), u * 0.15f, u * 0.045f, u * 0.02f, Paint::Solid(Color::Gray(0.95f)));
  r.FillRoundedRect(x - u * 0.3f, Y(0.4f), u * 0.1f, u * 0.3f, u * 0.05f, Paint::Solid(Shade(hoodie, 0.85f)));
  r.FillRoundedRect(x + u * 0.2f, Y(0.4f), u * 0.1f, u * 0.3f, u * 0.05f, Paint::Solid(Shade(hoodie, 0.85f)));
  r.FillCircle(x - u * 0.25f, Y(0.71f), u * 0.045f, Paint::Solid(skin));
  r.FillCircle(x + u * 0.25f, Y(0.71f), u * 0.045f, Paint::Solid(skin));
  r.FillRoundedRect(x - u * 0.22f, Y(0.37f), u * 0.44f, u * 0.35f, u * 0.1f,
                    Paint::Vertical(Shade(hoodie, 1.1f), Shade(hoodie, 0.85f), Y(0.37f), Y(0.72f)));
  r.FillRoundedRect(x - u * 0.1f, Y(0.55f), u * 0.2f, u * 0.08f, u * 0.03f, Paint::Solid(Shade(hoodie, 0.75f)));
  r.FillRect(x - u * 0.05f, Y(0.33f), u * 0.1f, u * 0.06f, Paint::Solid(Shade(skin, 0.9f)));
  float hr = u * 0.16f, hy = Y(0.2f);
  r.FillEllipse(x, hy, hr * 1.02f, hr * 1.08f, Paint::Solid(skin));
  r.FillEllipse(x, hy - hr * 0.62f, hr * 1.06f, hr * 0.55f, Paint::Solid(hair));
  r.FillEllipse(x - hr * 0.38f, hy - hr * 0.02f, hr * 0.17f, hr * 0.2f, Paint::Solid(Color::White()));
  r.FillEllipse(x + hr * 0.38f, hy - hr * 0.02f, hr * 0.17f, hr * 0.2f, Paint::Solid(Color::White()));
  r.FillCircle(x - hr * 0.34f, hy + hr * 0.02f, hr * 0.09f, Paint::Solid(Rgb(40, 30, 30)));
  r.FillCircle(x + hr * 0.42f, hy + hr * 0.02f, hr * 0.09f, Paint::Solid(Rgb(40, 30, 30)));
  r.FillEllipse(x, hy + hr * 0.5f, hr * 0.34f, hr * 0.16f, Paint::Solid(Rgb(170, 60, 60)));
  r.FillEllipse(x, hy + hr * 0.44f, hr * 0.34f, hr * 0.1f, Paint::Solid(skin));
  // Headset band over the head and cups on the ears, with a microphone arm.
  for (int i = 0; i < 12; ++i) {
    float a0 = 3.14159265f * (1.0f + i / 12.0f), a1 = 3.14159265f * (1.0f + (i + 1) / 12.0f);
    r.FillLine({x + std::cos(a0) * hr * 1.12f, hy + std::sin(a0) * hr * 1.16f},
               {x + std::cos(a1) * hr * 1.12f, hy + std::sin(a1) * hr * 1.16f}, u * 0.022f, Paint::Solid(Rgb(40, 40, 48)));
  }
  r.FillRoundedRect(x - hr * 1.22f, hy - hr * 0.3f, hr * 0.34f, hr * 0.6f, hr * 0.12f, Paint::Solid(Rgb(50, 50, 60)));
  r.FillRoundedRect(x + hr * 0.88f, hy - hr * 0.3f, hr * 0.34f, hr * 0.6f, hr * 0.12f, Paint::Solid(Rgb(50, 50, 60)));
  r.FillLine({x - hr * 1.0f, hy + hr * 0.2f}, {x - hr * 0.35f, hy + hr * 0.62f}, u * 0.012f, Paint::Solid(Rgb(50, 50, 60)));
  r.FillCircle(x - hr * 0.32f, hy + hr * 0.64f, u * 0.014f, Paint::Solid(Rgb(230, 60, 60)));
}

void AddItemArt(Registry& reg) {
  reg["fx/dot"] = Dot;
  reg["fx/spark"] = Spark;
  reg["fx/star"] = FxStar;
  reg["map/node"] = MapNode;
  reg["map/node_locked"] = MapNodeLocked;
  reg["map/path"] = MapPath;
}

}  // namespace backends::sdl::art
