/*
 * Checks the placement helpers of a canvas that is 1080 by 1920 units with its origin in the
 * centre. CanvasSafeArea changes the scale, size and position of a stretched panel until it covers
 * the safe part of the screen, and repeats this in a later frame when the screen changes. The free
 * functions turn viewport, screen and world points into canvas positions, and IsInLayerMask tests
 * one bit of a mask.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/core/motion/CanvasPositioningExtensions.h"
#include "game/core/motion/CanvasSafeArea.h"
#include "tests/game/core/motion/MotionFixture.h"

namespace {

namespace CPE = kestrune::hc_kestrune_core::CanvasPositioningExtensions;
using kestrune::hc_kestrune_core::CanvasSafeArea;

class CanvasPlacementTest : public motion_test::MotionFixture {
 protected:
  engine::ui::Canvas* MakeCanvas() {
    auto* object = scene().CreateObject("Canvas");
    return object->AddComponent<engine::ui::Canvas>();
  }
};

void ExpectVec(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(CanvasPlacementTest, SafeAreaPanelShrinksBelowANotchAndFollowsAScreenChange) {
  auto* canvas = MakeCanvas();
  auto* panel = canvas->gameObject().AddChild("SafeArea");
  // A stretched panel takes its size from the canvas, so sizeDelta below is the difference from
  // the canvas size.
  panel->rect().Stretch();
  engine::input().SetSafeArea(engine::Rect{0.0f, 0.0f, 1080.0f, 1800.0f});  // 120 px lost at the top
  Add<CanvasSafeArea>(panel);
  Steps(1);
  // The height falls by 120 to 1800. The centre moves down by half of that, which keeps the bottom
  // edge at 0 and takes the whole loss at the top.
  ExpectVec(panel->rect().sizeDelta, {0.0f, -120.0f}, "size");
  ExpectVec(panel->rect().localScale, {1.0f, 1.0f}, "scale");
  ExpectVec(panel->rect().anchoredPosition, {0.0f, -60.0f}, "position");
  auto placed = engine::ui::ResolveRect(*panel);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->rect.y, 0.0f, 1e-3f);
  EXPECT_NEAR(placed->rect.height, 1800.0f, 1e-3f);

  // Half the pixels and a side cut-out: the panel keeps to the safe part, in canvas units.
  engine::input().SetScreenSize({540.0f, 960.0f});
  engine::input().SetSafeArea(engine::Rect{27.0f, 0.0f, 486.0f, 900.0f});
  // The new screen values reach the panel only when a frame runs.
  Steps(1);
  // The width sets the scale: 486 / 540 = 0.9. That would also shrink the height too far, so
  // sizeDelta.y grows by 80 units, and (1920 + 80) * 0.9 = 1800.
  ExpectVec(panel->rect().localScale, {0.9f, 0.9f}, "scale after the change");
  EXPECT_NEAR(panel->rect().sizeDelta.y, (900.0f / 960.0f / 0.9f - 1.0f) * 1920.0f, 1e-2f);
  ExpectVec(panel->rect().anchoredPosition, {0.0f, -60.0f}, "position after the change");
  placed = engine::ui::ResolveRect(*panel);
  EXPECT_NEAR(placed->rect.width, 972.0f, 1e-2f) << "486 px at 0.5 px per unit";
  EXPECT_NEAR(placed->rect.height, 1800.0f, 1e-2f);
}

TEST_F(CanvasPlacementTest, PointsFromEverySpaceLandOnTheCanvas) {
  auto* canvas = MakeCanvas();
  struct Case {
    engine::Vec2 viewport, canvas;
  };
  const Case cases[] = {{{0.5f, 0.5f}, {0.0f, 0.0f}},
                        {{1.0f, 1.0f}, {540.0f, 960.0f}},
                        {{0.0f, 0.0f}, {-540.0f, -960.0f}},
                        {{0.25f, 0.75f}, {-270.0f, 480.0f}}};
  for (const Case& c : cases) {
    // The canvas position is the viewport point less 0.5, times the canvas size: 0.25 gives -0.25
    // * 1080 = -270, and 0.75 gives 0.25 * 1920 = 480.
    ExpectVec(CPE::ViewportToCanvasPosition(*canvas, c.viewport), c.canvas, "viewport");
    ExpectVec(CPE::ScreenToCanvasPosition(*canvas, {c.viewport.x * 1080.0f, c.viewport.y * 1920.0f}), c.canvas,
              "screen");
  }

  // Without a camera the answer is the canvas centre, so only the log tells this apart from a real
  // hit there.
  EXPECT_EQ(CPE::WorldToCanvasPosition(*canvas, {1.0f, 1.0f}), (engine::Vec2{0.0f, 0.0f}));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "no camera")) << "no camera in the scene";

  auto* cameraObject = scene().CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::ui::Camera>();
  cameraObject->rect().anchoredPosition = {1.0f, 0.0f};
  // Half height 5 units, half width 5 * 1080 / 1920.
  ExpectVec(CPE::WorldToCanvasPosition(*canvas, {1.0f, 5.0f}), {0.0f, 960.0f}, "main camera");
  // The camera stands at x = 1 and sees 5 * 1080 / 1920 = 2.8125 units to each side, so this point
  // lies on the right edge.
  ExpectVec(CPE::WorldToCanvasPosition(*canvas, {1.0f + 2.8125f, 0.0f}, camera), {540.0f, 0.0f}, "given camera");
}

TEST(LayerMaskTest, BitOfTheLayer) {
  EXPECT_TRUE(CPE::IsInLayerMask(0, 0b1));
  EXPECT_TRUE(CPE::IsInLayerMask(5, 1 << 5 | 1));
  EXPECT_FALSE(CPE::IsInLayerMask(4, 1 << 5));
  // Layer 31 is the sign bit of the mask. Layer 32 has no bit, and shifting a 32-bit value that
  // far is undefined in C++, so it has to be ruled out before the shift.
  EXPECT_TRUE(CPE::IsInLayerMask(31, -1));
  EXPECT_FALSE(CPE::IsInLayerMask(32, -1));
}

}  // namespace
