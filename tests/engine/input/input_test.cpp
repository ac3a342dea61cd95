/*
 * Checks the path of a pointer from platform notice to polled state. Positions arrive as fractions
 * of the screen measured from the top left, wait in a queue, and once applied are read as pixels
 * from the bottom left or as canvas units. The screen mapping behind the canvas units is tested
 * first, on its own. Input is one shared object, so its fixture resets the static state around
 * each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/StaticState.h"
#include "engine/input/Screen.h"

namespace {

using engine::Input;
using engine::PointerEventType;
using engine::Vec2;

void ExpectVec(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A screen gets a canvas of the reference width; a taller one gives the canvas its height (to a 9:21
// limit), a wider one keeps the reference height with bars at the sides.
TEST(ScreenFit, TheCanvasTakesATallScreensHeightAndIsLetterboxedIntoAWideOne) {
  struct Case {
    const char* name;
    Vec2 screen;
    float canvasHeight;
    float scale;
    Vec2 offset;
  };
  const Case cases[] = {
      {"the reference itself", {1080, 1920}, 1920, 1.0f, {0, 0}},
      {"half size", {540, 960}, 1920, 0.5f, {0, 0}},
      {"wider: bars at the sides", {1440, 1920}, 1920, 1.0f, {180, 0}},
      {"taller: the canvas grows, no bars", {1080, 2340}, 2340, 1.0f, {0, 0}},
      {"a 9:20 phone", {540, 1200}, 2400, 0.5f, {0, 0}},
      {"taller than 9:21: bars at top and bottom", {1080, 2800}, 2520, 1.0f, {0, 140}},
      {"landscape desktop window", {1920, 1080}, 1920, 0.5625f, {656.25f, 0}},
      {"no screen yet", {0, 0}, 1920, 1.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The smaller of the two ratios sets the scale and half the remainder becomes the offset. For
    // 1920 x 1080 the height decides: 1080 / 1920 = 0.5625, the canvas is 607.5 pixels wide, and
    // (1920 - 607.5) / 2 = 656.25. For 1080 x 2800 the height stops at 1080 * 21 / 9 = 2520, which
    // leaves 140 at each end.
    engine::ScreenMapping m = engine::MapScreen(c.screen);
    ExpectVec(m.canvasSize, {1080, c.canvasHeight}, "canvas");
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    ExpectVec(m.offset, c.offset, "offset");
    // Also run for the empty screen, whose scale of 1 keeps the way back from dividing by zero.
    ExpectVec(m.ScreenToCanvas(m.CanvasToScreen({100, 200})), {100, 200}, "round trip");
  }
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetStatics(); }
  void TearDown() override { engine::ResetStatics(); }
  Input& in() { return engine::input(); }
  // Plays the input part of one frame. It counts as a new frame even with an empty queue, which is
  // how a test lets pressedThisFrame expire.
  void Drain() {
    in().BeginFrame();
    for (const engine::PointerEvent& e : in().TakeQueued()) in().Apply(e);
  }
};

TEST_F(InputTest, FractionsFromTheTopLeftBecomePixelsFromTheBottomLeft) {
  in().SetScreenSize({1440, 1920});
  ExpectVec(in().FractionToScreen({0, 0}), {0, 1920}, "top left");
  ExpectVec(in().FractionToScreen({1, 1}), {1440, 0}, "bottom right");
  ExpectVec(in().ScreenToFraction({360, 480}), {0.25f, 0.75f}, "back");

  in().PushDown(0.5f, 0.25f);
  Drain();
  // Down at (0.5, 0.25) on 1440 x 1920 gives x = 720 and y = 0.75 * 1920 = 1440. The canvas x is
  // 720 less the 180 pixel bar, 540.
  ExpectVec(in().mousePosition(), {720, 1440}, "pixels");
  ExpectVec(in().canvasPosition(), {540, 1440}, "canvas units skip the side bar");
}

TEST_F(InputTest, PolledStateFollowsTheNoticesOfEachFrame) {
  std::vector<PointerEventType> heard;
  in().onPointerEvent.Connect([&heard](const engine::PointerEvent& e) { heard.push_back(e.type); });
  EXPECT_EQ(in().touchCount(), 0);

  in().PushDown(0.1f, 0.1f);
  in().PushMove(0.2f, 0.2f);
  EXPECT_TRUE(in().hasQueued());
  EXPECT_FALSE(in().buttonHeld()) << "nothing applies before the frame drains the queue";
  Drain();
  EXPECT_TRUE(in().buttonHeld());
  EXPECT_TRUE(in().pressedThisFrame());
  EXPECT_EQ(in().touchCount(), 1);

  Drain();
  EXPECT_TRUE(in().buttonHeld());
  EXPECT_FALSE(in().pressedThisFrame()) << "pressed only in the frame of the down";

  // Carries no position, so the release is placed where the last move left the pointer.
  in().PushUp();
  Drain();
  EXPECT_FALSE(in().buttonHeld());
  EXPECT_TRUE(in().releasedThisFrame());
  EXPECT_EQ(in().touchCount(), 0);
  ExpectVec(in().ScreenToFraction(in().mousePosition()), {0.2f, 0.2f}, "up where the pointer last was");

  // A tap inside one frame still shows as pressed and released in it.
  in().PushDown(0.5f, 0.5f);
  in().PushUp();
  Drain();
  EXPECT_TRUE(in().pressedThisFrame());
  EXPECT_TRUE(in().releasedThisFrame());
  EXPECT_FALSE(in().buttonHeld());

  // An up without a down releases nothing.
  in().PushUp();
  Drain();
  EXPECT_FALSE(in().releasedThisFrame());
  using T = PointerEventType;
  // The last Up is heard although it released nothing: listeners get the raw notices, while the
  // polled state filters them.
  EXPECT_EQ(heard, (std::vector<T>{T::Down, T::Move, T::Up, T::Down, T::Up, T::Up})) << "every notice is heard";
}

TEST_F(InputTest, ResizingKeepsThePointerOverTheSameSpot) {
  in().PushMove(0.25f, 0.5f);
  Drain();
  in().SetScreenSize({540, 960});
  // No new notice is needed: 0.25 * 540 = 135 and 0.5 * 960 = 480, and dividing by the new scale
  // of 0.5 gives the canvas point (270, 960).
  ExpectVec(in().mousePosition(), {135, 480}, "same fraction of the smaller screen");
  ExpectVec(in().canvasPosition(), {270, 960}, "same canvas point");
  // One zero side is enough to reject the whole size, so the height of 100 is not taken either.
  in().SetScreenSize({0, 100});
  EXPECT_EQ(in().screenSize(), (Vec2{540, 960})) << "an empty size is ignored";
}

TEST_F(InputTest, SafeAreaIsTheWholeScreenUnlessThePlatformKnowsBetter) {
  in().SetScreenSize({540, 960});
  EXPECT_EQ(in().safeArea().height, 960.0f);
  in().SetSafeArea(engine::Rect{0, 40, 540, 880});
  EXPECT_EQ(in().safeArea().y, 40.0f);
  in().SetScreenSize({1080, 1920});
  EXPECT_EQ(in().safeArea().height, 880.0f) << "kept until the platform reports a new one";
  in().SetSafeArea(std::nullopt);
  EXPECT_EQ(in().safeArea().height, 1920.0f);
}

}  // namespace
