/*
 * Covers two small logging helpers. One turns the pointer's place on the canvas into fractions of
 * a watched rectangle and logs them each frame; the other writes a fixed line. Both are judged by
 * the captured log, which the tests clear or count as needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/effects/MousePosition.h"
#include "game/effects/SROptions.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class MousePositionTest : public UiFixture {
 protected:
  // A 400 x 200 panel, x 100..500 and y 300..500 on the canvas.
  MousePosition* Watch() {
    engine::GameObject* panel = Panel(canvas(), "Panel", {300, 400}, {400, 200});
    engine::GameObject* object = scene().CreateObject("Developer");
    engine::World::Construction scope(world());
    auto* watcher = object->AddComponent<MousePosition>();
    watcher->canvasRect = panel;
    return watcher;
  }
  // An empty log gives an empty string, because back() must not be called on an empty list.
  std::string LastLine() const { return logs_.entries().empty() ? "" : logs_.entries().back().text; }
};

TEST_F(MousePositionTest, LogsThePointerAsFractionsOfTheRectangleEveryFrame) {
  Watch();
  struct Case {
    engine::Vec2 canvasPoint;
    const char* line;
  };
  // Fractions run from the lower left corner and are not clamped: x 300 gives (300 - 100) / 400 =
  // 0.5, and y 700 gives (700 - 300) / 200 = 2.
  const Case cases[] = {
      {{100, 300}, "Mouse position on canvas: 0, 0"},
      {{500, 500}, "Mouse position on canvas: 1, 1"},
      {{300, 350}, "Mouse position on canvas: 0.5, 0.25"},
      {{0, 700}, "Mouse position on canvas: -0.25, 2"},
  };
  for (const Case& c : cases) {
    Move(c.canvasPoint);
    EXPECT_EQ(LastLine(), c.line);
  }
  // The last Move already logged this same line, which would spoil the count.
  logs_.Clear();
  Frames(3);
  EXPECT_EQ(logs_.Count("Mouse position on canvas: -0.25, 2"), 3) << "every frame, moved or not";
}

TEST_F(MousePositionTest, StaysQuietWithoutARectangleOnACanvas) {
  MousePosition* watcher = Watch();
  watcher->canvasRect = scene().CreateObject("NotOnACanvas");
  Frames(2);
  watcher->canvasRect = nullptr;
  Frames(2);
  EXPECT_EQ(logs_.Count("Mouse position on canvas"), 0);
}

TEST(SROptionsTest, LogWritesTest) {
  engine::CapturingLogSink logs;
  SROptions().Log();
  ASSERT_EQ(logs.entries().size(), 1u);
  EXPECT_EQ(logs.entries()[0].text, "Test");
  EXPECT_EQ(logs.entries()[0].level, engine::LogLevel::Info);
}

}  // namespace
