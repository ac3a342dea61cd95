#pragma once
#include "engine/core/Transform.h"

namespace kestrune::hc_kestrune_core {

// A three-component vector for designer values that the interface reads on x and y only
// (scales, points of a shape lying in the screen plane).
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
  engine::Vec2 xy() const { return {x, y}; }
};

}  // namespace kestrune::hc_kestrune_core
