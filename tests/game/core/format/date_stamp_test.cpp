/*
 * Checks the time-away report: losing focus stores the local time as text in the "Date"
 * preference, and gaining focus reads it back and raises OnAFKTimeGet with the seconds between.
 * The fixture freezes the clock and collects the reported seconds, so a test moves the clock
 * between the two focus calls and compares the list. Text can also be put straight into the
 * preference, to try other date forms and cultures.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/Culture.h"
#include "engine/culture/LocalTime.h"
#include "game/core/format/DataAndTime.h"
#include "game/core/format/DateStamp.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::MakeLocalDateTime;

// The game attaches its own component derived from the time-away base.
class AwayTimer final : public kestrune::DataAndTime {};

class DateStampTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    SetLocalNow(MakeLocalDateTime(2024, 5, 1, 10, 0, 0));
    engine::World::Construction scope(world());
    scene().CreateObject("AwayTimer")->AddComponent<AwayTimer>();
    // The event belongs to the class and not to one component, so it can be connected before the
    // construction scope closes at the end of SetUp.
    reports_ = kestrune::DataAndTime::OnAFKTimeGet.Connect([this](float s) { seconds_.push_back(s); });
  }
  void SetLocalNow(engine::LocalDateTime at) { engine::services().clock().Freeze(engine::FromLocalDateTime(at)); }
  std::string Stamp() const { return engine::services().prefs().GetString("Date"); }

  engine::ScopedConnection reports_;
  std::vector<float> seconds_;
};

TEST_F(DateStampTest, TheFirstLaunchReportsNothingAndTheNextReturnReportsWholeSeconds) {
  world().ApplicationFocus(true);
  EXPECT_TRUE(seconds_.empty());

  world().ApplicationFocus(false);
  EXPECT_EQ(Stamp(), "2024-05-01T10:00:00");
  // 125.9 s away is reported as 125: the fraction is dropped, not rounded.
  engine::services().clock().Advance(std::chrono::milliseconds(125900));
  world().ApplicationFocus(true);
  EXPECT_EQ(seconds_, std::vector<float>{125.0f});
}

TEST_F(DateStampTest, AClockMovedBackReportsANegativeTime) {
  world().ApplicationFocus(false);
  // The cut goes towards zero: -90.5 s gives -90, where rounding down would give -91.
  engine::services().clock().Advance(std::chrono::milliseconds(-90500));
  world().ApplicationFocus(true);
  EXPECT_EQ(seconds_, std::vector<float>{-90.0f});
}

TEST_F(DateStampTest, AStampWrittenInOneLanguageReadsInAnother) {
  {
    engine::ScopedCulture english("en-US");
    world().ApplicationFocus(false);
  }
  engine::ScopedCulture russian("ru-RU");
  SetLocalNow(MakeLocalDateTime(2024, 5, 2, 10, 0, 0));
  world().ApplicationFocus(true);
  EXPECT_EQ(seconds_, std::vector<float>{86400.0f});
}

struct StoredStamp {
  const char* device;  // the culture in force when the stamp is read
  const char* stored;
  // Empty means that no report is expected, which is not the same as a report of 0. A stored
  // fraction counts before the cut: 22:00:05.750 to 22:10:05 is 599.25 s, hence 599.
  std::optional<float> seconds;  // away until 2024-05-01 22:10:05
};

TEST_F(DateStampTest, StampsOfEarlierVersionsReadInEveryCulture) {
  const StoredStamp cases[] = {
      {"ru-RU", "2024-05-01T22:00:05", 600.0f},
      {"en-US", "2024-05-01T22:00:05.750", 599.0f},
      // The general form of the culture in force.
      {"en-US", "5/1/2024 10:00:05 PM", 600.0f},
      {"ru-RU", "01.05.2024 22:00:05", 600.0f},
      {"uk-UA", "01.05.2024 22:00:05", 600.0f},
      {"es-ES", "01/05/2024 22:00:05", 600.0f},
      {"pt-BR", "01/05/2024 22:00:05", 600.0f},
      {"en-US", "5/1/24, 10:00:05\u202fPM", 600.0f},
      // Written under one of the game's other cultures or en-US.
      {"ru-RU", "5/1/2024 10:00:05 PM", 600.0f},
      {"en-US", "01.05.2024 22:00:05", 600.0f},
      {"de-DE", "01/05/2024 22:00:05", 600.0f},
      {"uk-UA", "1/5/24, 22:00:05", 600.0f},
      // The device's own reading wins where two cultures differ: 5 January under en-US.
      {"en-US", "1/5/2024 10:00:05 PM", 10109400.0f},
      {"es-ES", "1/5/2024 22:00:05", 600.0f},
      // What does not read reports nothing.
      {"ru-RU", "", std::nullopt},
      {"ru-RU", "yesterday", std::nullopt},
      {"en-US", "2024-13-01T22:00:05", std::nullopt},
  };
  // Under en-US 1/5/2024 is 5 January, 117 days and 600 s before the frozen time: 117 * 86400 +
  // 600 = 10109400. Under es-ES the same digits mean 1 May and give 600.
  for (const auto& c : cases) {
    engine::ScopedCulture device(c.device);
    seconds_.clear();
    // Stored directly, because a focus loss would replace the case's text with a fresh stamp.
    engine::services().prefs().SetString("Date", c.stored);
    SetLocalNow(MakeLocalDateTime(2024, 5, 1, 22, 10, 5));
    world().ApplicationFocus(true);
    EXPECT_EQ(seconds_, c.seconds ? std::vector<float>{*c.seconds} : std::vector<float>{})
        << c.device << ": " << c.stored;
  }
}

TEST_F(DateStampTest, AStampThatIsNotTextReadsAsAbsent) {
  engine::services().prefs().SetInt("Date", 5);
  world().ApplicationFocus(true);
  EXPECT_TRUE(seconds_.empty());
  EXPECT_EQ(kestrune::SecondsSinceDateStamp(), std::nullopt);
  // Writing replaces the integer entry with a readable stamp, and the frozen clock makes the
  // difference exactly 0.
  kestrune::WriteDateStamp();
  EXPECT_EQ(kestrune::SecondsSinceDateStamp(), 0);
}

}  // namespace
