#pragma once
#include <cmath>

#include "engine/core/Transform.h"

namespace skeleton {

// A 2D affine transform: x' = a*x + b*y + x0, y' = c*x + d*y + y0. Angles are degrees, counter-clockwise.
struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float x = 0.0f, y = 0.0f;

  static Affine Make(float x, float y, float rotation, float scaleX = 1.0f, float scaleY = 1.0f) {
    float r = rotation * 3.14159265f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
  }
  friend Affine operator*(const Affine& p, const Affine& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d,
            p.a * l.x + p.b * l.y + p.x, p.c * l.x + p.d * l.y + p.y};
  }
  engine::Vec2 Apply(engine::Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  // The rotation of the local x axis and the lengths of both axes (shear is not kept).
  float Rotation() const { return std::atan2(c, a) * 180.0f / 3.14159265f; }
  float ScaleX() const { return std::sqrt(a * a + c * c); }
  float ScaleY() const { return std::sqrt(b * b + d * d); }
  // Mirrored when the axes swap their turning direction.
  bool Mirrored() const { return a * d - b * c < 0.0f; }
};

}  // namespace skeleton
