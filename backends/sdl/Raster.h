#pragma once
#include <vector>

#include "backends/sdl/PngFile.h"
#include "engine/anim/Color.h"
#include "engine/core/Transform.h"

namespace backends::sdl {

// How a shape is coloured: one colour, a gradient from `from` to `to` along y (top to bottom) between
// two rows, or a radial gradient out from a centre.
struct Paint {
  enum class Kind { Solid, Vertical, Radial };
  Kind kind = Kind::Solid;
  engine::Color from{};
  engine::Color to{};
  float start = 0.0f;  // Vertical: first row; Radial: centre x
  float end = 1.0f;    // Vertical: last row; Radial: centre y
  float radius = 1.0f; // Radial only

  static Paint Solid(engine::Color c) { return {Kind::Solid, c, c, 0, 1, 1}; }
  static Paint Vertical(engine::Color top, engine::Color bottom, float y0, float y1) {
    return {Kind::Vertical, top, bottom, y0, y1, 1};
  }
  static Paint Radial(engine::Color inner, engine::Color outer, float cx, float cy, float r) {
    return {Kind::Radial, inner, outer, cx, cy, r};
  }
  engine::Color At(float x, float y) const;
};

// Anti-aliased shapes drawn in software onto an RGBA picture (straight alpha), in pixel coordinates
// with y down. Art is baked with it once per size and then handed to the renderer as a texture.
class Raster {
 public:
  explicit Raster(RgbaImage& image) : image_(image) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }

  void Clear(engine::Color color);
  void FillRect(float x, float y, float w, float h, const Paint& paint);
  void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
  void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, const Paint& paint);
  void FillCircle(float cx, float cy, float r, const Paint& paint);
  void StrokeCircle(float cx, float cy, float r, float thickness, const Paint& paint);
  void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
  // Any simple polygon, points in order.
  void FillPolygon(const std::vector<engine::Vec2>& points, const Paint& paint);
  void FillLine(engine::Vec2 a, engine::Vec2 b, float thickness, const Paint& paint);
  // Draws `src` over this picture into the box, resampled smoothly.
  void Draw(const RgbaImage& src, float x, float y, float w, float h, float opacity = 1.0f);

 private:
  template <class Sdf>
  void FillSdf(float x0, float y0, float x1, float y1, const Paint& paint, Sdf sdf);
  void Blend(int x, int y, engine::Color c, float coverage);

  RgbaImage& image_;
};

// A new picture of the given size with `src` resampled into it (box filter down, bilinear up).
RgbaImage Resample(const RgbaImage& src, int width, int height);
// Straight-alpha "over" of `src` onto `dst` at an offset; pixels outside are dropped.
void Composite(RgbaImage& dst, const RgbaImage& src, int x, int y);
// Grey look of a disabled control: luminance, slightly lifted.
void Desaturate(RgbaImage& image);
engine::Color Greyed(engine::Color color);

}  // namespace backends::sdl
