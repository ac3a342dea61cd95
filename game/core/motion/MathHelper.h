#pragma once
#include <cstdint>

#include "engine/core/Transform.h"
#include "game/core/motion/Vector3.h"

// Small math shared by the interface helpers. A namespace, not a class, so that other libraries
// (the money text format) add their functions to it.
namespace kestrune::hc_kestrune_core::MathHelper {

// 3t^2 - 2t^3.
float Smoothstep(float t);
float Clamp01(float x);

// 1 - (2x - 1)^2.
float LerpInvParabola(float x);
// A smooth bump over 0..1: 0 at both ends, 1 at x = 0.5.
float LerpInvParabolaSmooth(float x);
// From yBegin up (or down) to yPeak at xShift, then to yEnd at 1, eased on both halves.
float LerpInvParabolaSmoothShift(float x, float xShift, float yBegin, float yPeak, float yEnd);

// The number of decimal digits of n (of its magnitude; 0 has one digit).
int CountDigit(std::int64_t n);

// |a - b| below the larger of a millionth of the larger magnitude and `spread`.
bool Approximately(float a, float b, float spread);
bool Approximately(Vector3 a, Vector3 b, float spread);

// Even-odd test of a horizontal ray from the point against the triangle's edges, on x and y.
bool IsPointInTriangle(Vector3 point, Vector3 a, Vector3 b, Vector3 c);

// True when segment p0-p1 properly crosses q0-q1 (each segment's ends strictly on opposite sides
// of the other's line); `result` is then the crossing, otherwise (0, 0).
bool CrossPoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 q0, engine::Vec2 q1, engine::Vec2& result);

}  // namespace kestrune::hc_kestrune_core::MathHelper
