#pragma once
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Raster.h"
#include "engine/anim/Color.h"

// Pieces shared by the art files; not part of the backend's surface.
namespace backends::sdl::art {

// A request's size in pixels, its shorter side and its centre.
struct Box {
  float w, h, side, cx, cy;
  explicit Box(const ArtRequest& q)
      : w(static_cast<float>(q.width)), h(static_cast<float>(q.height)), side(w < h ? w : h), cx(w * 0.5f), cy(h * 0.5f) {}
};

using Registry = std::map<std::string, ArtFn, std::less<>>;

constexpr engine::Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}
engine::Color Shade(engine::Color c, float factor);  // darker below 1, lighter above

// Points of a star with `points` tips, the first one straight up.
std::vector<engine::Vec2> StarPoints(float cx, float cy, float outer, float inner, int points = 5);
// A small deterministic noise value in 0..1 for (x, y, seed).
float Hash01(int x, int y, int seed);

void AddUiArt(Registry& registry);
void AddItemArt(Registry& registry);

}  // namespace backends::sdl::art
