/*
 * Checks small frame-driven components and the GameEvent list. UIBouncer repeats a swelling of the
 * scale, UIRotator turns its object and FPSMonitor averages the frame time, each compared after a
 * known number of frames. GameEvent keeps a list of enabled listeners and calls their responses
 * when raised; enabling, disabling and destroying a listener changes that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/motion/FPSMonitor.h"
#include "game/core/motion/GameEvent.h"
#include "game/core/motion/UIBouncer.h"
#include "game/core/motion/UIRotator.h"
#include "tests/game/core/motion/MotionFixture.h"

namespace {

using kestrune::hc_kestrune_core::FPSMonitor;
using kestrune::hc_kestrune_core::UIBouncer;
using kestrune::hc_kestrune_core::UIRotator;
using kestrune::hc_kestrune_core::runtime::GameEvent;
using kestrune::hc_kestrune_core::runtime::GameEventListener;

class UIMotionTest : public motion_test::MotionFixture {};

TEST_F(UIMotionTest, BouncerSwellsOverThreeQuartersOfEachBounceThenRests) {
  auto* object = scene().CreateObject("Badge");
  Add<UIBouncer>(object);  // 0.5 s, 0.05: progress moves 1/32 per frame
  struct Case {
    int frame;  // frames since the cycle began
    float scale;
  };
  // scale = 1 + 0.05 * bump(((1 - progress) - 0.25) / 0.75) while growing.
  const Case cases[] = {
      {4, 1.0f + 0.05f * 0.2592f},  // progress 0.125: x = 5/6
      {12, 1.05f},                  // progress 0.375: the peak
      {20, 1.0f + 0.05f * 0.2592f}, // progress 0.625: x = 1/6
      {24, 1.0f},                   // progress 0.75: resting
      {31, 1.0f},
      {33, 1.0f},                   // past 1: one frame shrinking at rest, then growing again
      {34 + 12, 1.05f},             // the next cycle peaks the same way
  };
  int frame = 0;
  for (const Case& c : cases) {
    // Case frames count from the start, so only the difference from the last case is stepped.
    Steps(c.frame - frame);
    frame = c.frame;
    EXPECT_NEAR(object->rect().localScale.x, c.scale, 1e-4f) << "frame " << c.frame;
    EXPECT_EQ(object->rect().localScale.y, object->rect().localScale.x);
  }
}

TEST_F(UIMotionTest, RotatorTurnsClockwiseInItsChosenTime) {
  struct Case {
    bool rotating;
    bool unscaled;
    float expected;  // after one real second with the game paused
  };
  // A full turn speed of 40 degrees a second shows only with unscaled time, because the scaled
  // clock stands still in each case.
  const Case cases[] = {{true, true, -40.0f}, {true, false, 0.0f}, {false, true, 0.0f}};
  for (const Case& c : cases) {
    auto* object = scene().CreateObject("Spinner");
    Add<UIRotator>(object, [&](UIRotator& r) {
      r.isRotating = c.rotating;
      r.useUnscaledTime = c.unscaled;
    });
    world().time().timeScale = 0.0f;
    Steps(64);
    EXPECT_NEAR(object->rect().localRotation, c.expected, 1e-3f) << c.rotating << c.unscaled;
    world().Destroy(object);
  }
}

TEST_F(UIMotionTest, FpsMonitorSmoothsTheRealFrameTime) {
  auto* monitor = Add<FPSMonitor>(scene().CreateObject("Fps"));
  world().time().timeScale = 0.0f;
  Frames(1, 0.1f);
  // Each frame moves the average a tenth of the way to the new time: 0 + 0.1 * 0.1 = 0.01, then
  // 0.01 + 0.1 * 0.09 = 0.019. The paused clock shows that real time is measured.
  EXPECT_FLOAT_EQ(monitor->deltaTime(), 0.01f);
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(monitor->deltaTime(), 0.019f);
  Frames(200, 0.05f);
  EXPECT_NEAR(monitor->deltaTime(), 0.05f, 1e-5f);
}

TEST_F(UIMotionTest, GameEventCallsListenersFromTheLastRegisteredWhileTheyAreEnabled) {
  auto event = std::make_shared<GameEvent>();
  std::vector<std::string> calls;
  std::vector<GameEventListener*> listeners;
  for (const char* name : {"a", "b", "c"}) {
    // The event is set before the listener is created, so the listener can register without a
    // further call.
    auto* listener = Add<GameEventListener>(scene().CreateObject(name), [&](GameEventListener& l) { l.Event = event; });
    listener->Response.Connect([&calls, name] { calls.push_back(name); });
    listeners.push_back(listener);
  }
  event->RegisterListener(listeners[0]);  // already registered: no second entry
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));

  calls.clear();
  listeners[1]->SetEnabled(false);
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "a"}));

  // A response may take its own listener out while the event runs.
  calls.clear();
  // This handler runs after the one that records "c". Removing the last entry doesn't move "a",
  // which the backward walk has yet to reach.
  listeners[2]->Response.Connect([&] { listeners[2]->SetEnabled(false); });
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(event->eventListeners.size(), 1u);

  // The frame lets the destruction finish before the list is checked.
  world().Destroy(&listeners[0]->gameObject());
  Steps(1);
  EXPECT_TRUE(event->eventListeners.empty()) << "a destroyed listener leaves its event";
}

}  // namespace
