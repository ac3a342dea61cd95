#include "game/core/motion/MathHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

namespace MH = kestrune::hc_kestrune_core::MathHelper;
using kestrune::hc_kestrune_core::Vector3;

TEST(MathHelperTest, ParabolaBumps) {
  struct Case {
    float x, parabola, smooth;
  };
  // smooth: smoothstep(2x) up to 0.5, then 1 - smoothstep(2x - 1).
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},       {0.25f, 0.75f, 0.5f},   {0.5f, 1.0f, 1.0f},   {0.75f, 0.75f, 0.5f},
      {1.0f, 0.0f, 0.0f},       {0.1f, 0.36f, 0.104f},  {0.6f, 0.96f, 0.896f}, {-0.5f, -3.0f, 0.0f},
      {1.5f, -3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MH::LerpInvParabola(c.x), c.parabola, 1e-5f) << "x = " << c.x;
    EXPECT_NEAR(MH::LerpInvParabolaSmooth(c.x), c.smooth, 1e-5f) << "x = " << c.x;
  }
}

TEST(MathHelperTest, ShiftedBumpEasesThroughItsPeak) {
  struct Case {
    float x, xShift, yBegin, yPeak, yEnd, expected;
  };
  const Case cases[] = {
      {0.0f, 0.3f, 1.0f, 2.0f, 0.5f, 1.0f},    // starts at yBegin
      {0.3f, 0.3f, 1.0f, 2.0f, 0.5f, 2.0f},    // peak at xShift
      {1.0f, 0.3f, 1.0f, 2.0f, 0.5f, 0.5f},    // ends at yEnd
      {0.15f, 0.3f, 1.0f, 2.0f, 0.5f, 1.5f},   // halfway up: smoothstep(0.5) = 0.5
      {0.65f, 0.3f, 1.0f, 2.0f, 0.5f, 1.25f},  // halfway down
      {0.06f, 0.3f, 0.0f, 1.0f, 0.0f, 0.104f}, // smoothstep(0.2)
      {2.0f, 0.3f, 1.0f, 2.0f, 0.5f, 0.5f},    // clamped past the end
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MH::LerpInvParabolaSmoothShift(c.x, c.xShift, c.yBegin, c.yPeak, c.yEnd), c.expected, 1e-5f)
        << "x = " << c.x;
  }
}

TEST(MathHelperTest, CountDigitCountsDecimalDigitsExactly) {
  struct Case {
    std::int64_t n;
    int digits;
  };
  const Case cases[] = {
      {1, 1},
      {9, 1},
      {10, 2},
      {999, 3},
      {1000, 4},
      {123456789, 9},
      // log10 in doubles rounds these up to the next power of ten.
      {999999999999999999LL, 18},
      {std::numeric_limits<std::int64_t>::max(), 19},
      {0, 1},
      {-4567, 4},
      {std::numeric_limits<std::int64_t>::min(), 19},
  };
  for (const Case& c : cases) EXPECT_EQ(MH::CountDigit(c.n), c.digits) << "n = " << c.n;
}

TEST(MathHelperTest, ApproximatelyUsesTheLargerOfRelativeAndSpread) {
  struct Case {
    float a, b, spread;
    bool expected;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, false},          // strict: a zero tolerance holds nothing
      {1.0f, 1.0f, 0.0f, true},           // a millionth of 1 is room enough
      {1.0f, 1.25f, 0.5f, true},
      {1.0f, 1.5f, 0.5f, false},          // on the boundary is outside
      {1000000.0f, 1000000.5f, 0.0f, true},  // the millionth of the magnitude decides
      {1000000.0f, 1000002.0f, 0.0f, false},
      {-2.0f, 2.0f, 5.0f, true},
      {0.0f, 0.001f, 0.01f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MH::Approximately(c.a, c.b, c.spread), c.expected) << c.a << " ~ " << c.b << " within " << c.spread;
  }
  EXPECT_TRUE(MH::Approximately(Vector3{1, 2, 3}, Vector3{1.01f, 2.0f, 2.99f}, 0.02f));
  EXPECT_FALSE(MH::Approximately(Vector3{1, 2, 3}, Vector3{1.0f, 2.0f, 3.5f}, 0.02f)) << "z counts too";
}

TEST(MathHelperTest, PointInTriangleOnXAndY) {
  const Vector3 a{0, 0, 0}, b{4, 0, 0}, c{0, 4, 0};
  struct Case {
    Vector3 p;
    bool inside;
  };
  const Case cases[] = {
      {{1, 1, 0}, true},  {{1, 1, 100}, true},  // z plays no part
      {{3, 3, 0}, false}, {{-1, 1, 0}, false}, {{1, -0.5f, 0}, false},
      {{0.1f, 3.8f, 0}, true}, {{5, 1, 0}, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(MH::IsPointInTriangle(k.p, a, b, c), k.inside) << k.p.x << "," << k.p.y;
    EXPECT_EQ(MH::IsPointInTriangle(k.p, c, b, a), k.inside) << "winding does not matter";
  }
}

TEST(MathHelperTest, CrossPointOnlyForProperCrossings) {
  struct Case {
    engine::Vec2 p0, p1, q0, q1;
    bool crosses;
    engine::Vec2 point;
  };
  const Case cases[] = {
      {{0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
      {{0, 0}, {2, 0}, {1, -1}, {1, 3}, true, {1, 0}},
      {{0, 0}, {1, 1}, {3, 0}, {0, 3}, false, {}},   // the lines meet beyond p's end
      {{0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},   // parallel
      {{0, 0}, {4, 0}, {2, 0}, {2, 3}, false, {}},   // touching at an end is not a crossing
      {{0, 0}, {4, 0}, {1, 0}, {3, 0}, false, {}},   // collinear overlap
  };
  for (const Case& c : cases) {
    engine::Vec2 result{99, 99};
    EXPECT_EQ(MH::CrossPoint(c.p0, c.p1, c.q0, c.q1, result), c.crosses);
    EXPECT_NEAR(result.x, c.point.x, 1e-5f);
    EXPECT_NEAR(result.y, c.point.y, 1e-5f);
  }
}

}  // namespace
