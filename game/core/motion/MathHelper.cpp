/*
 * Easing curves, tolerant comparison, digit counting and two geometry tests in the plane, none of
 * which keeps state between calls. The smooth curves clamp their progress to 0..1 before
 * Smoothstep, which does not clamp by itself. The segment test works from the signs of cross
 * products.
 */
#include "game/core/motion/MathHelper.h"

#include <algorithm>
#include <cmath>

namespace kestrune::hc_kestrune_core::MathHelper {
namespace {

float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

// Zero belongs to neither side, so an end lying exactly on the other line does not count as a
// crossing.
bool OppositeSides(float d1, float d2) { return (d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f); }

}  // namespace

float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

float Clamp01(float x) {
  if (x < 0.0f) return 0.0f;
  if (x > 1.0f) return 1.0f;
  return x;
}

float LerpInvParabola(float x) {
  float u = 2.0f * x - 1.0f;
  return 1.0f - u * u;
}

float LerpInvParabolaSmooth(float x) {
  if (x <= 0.5f) return Smoothstep(Clamp01(2.0f * x));
  return 1.0f - Smoothstep(Clamp01(2.0f * x - 1.0f));
}

float LerpInvParabolaSmoothShift(float x, float xShift, float yBegin, float yPeak, float yEnd) {
  if (x <= xShift) {
    float t = Smoothstep(Clamp01(x / xShift));
    return yBegin + t * (yPeak - yBegin);
  }
  // With xShift = 0.25, x = 0.625 is halfway through this part, so t is 0.5 and the result lies
  // midway between yPeak and yEnd.
  float t = Smoothstep(Clamp01((x - xShift) / (1.0f - xShift)));
  return yPeak + t * (yEnd - yPeak);
}

int CountDigit(std::int64_t n) {
  // Counted in integers: log10 in floating point miscounts values just below a power of ten
  // near the top of the 64-bit range, and is undefined for 0.
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // Starts at 1 because 0 never enters the loop; 250 is divided twice and gives 3.
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

bool Approximately(float a, float b, float spread) {
  // The relative part matters for large values: near 1000000 it allows a difference of about 1,
  // even with a smaller spread.
  return std::fabs(a - b) < std::max(std::max(std::fabs(a), std::fabs(b)) * 0.000001f, spread);
}

bool Approximately(Vector3 a, Vector3 b, float spread) {
  return Approximately(a.x, b.x, spread) && Approximately(a.y, b.y, spread) && Approximately(a.z, b.z, spread);
}

bool IsPointInTriangle(Vector3 point, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 corners[3] = {a, b, c};
  bool inside = false;
  for (int i = 0, j = 2; i < 3; j = i++) {
    const Vector3& vi = corners[i];
    const Vector3& vj = corners[j];
    // An edge passes this test only if its ends differ in y, so the division below never has a
    // zero divisor from a horizontal edge.
    if ((vi.y > point.y) != (vj.y > point.y) &&
        point.x < (vj.x - vi.x) * (point.y - vi.y) / (vj.y - vi.y) + vi.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool CrossPoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 q0, engine::Vec2 q1, engine::Vec2& result) {
  result = {};
  engine::Vec2 p = p1 - p0;
  engine::Vec2 q = q1 - q0;
  if (!OppositeSides(Cross(p, q0 - p0), Cross(p, q1 - p0))) return false;
  float d0 = Cross(q, p0 - q0);
  float d1 = Cross(q, p1 - q0);
  if (!OppositeSides(d0, d1)) return false;
  // The signs of d0 and d1 differ here, so the divisor is not zero; d0 = 3 and d1 = -1 put the
  // crossing three quarters of the way from p0 to p1.
  result = p0 + p * (d0 / (d0 - d1));
  return true;
}

}  // namespace kestrune::hc_kestrune_core::MathHelper
