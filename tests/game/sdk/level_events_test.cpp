/*
 * Checks how level notices turn into events for each analytics service. A test starts analytics,
 * sends level notices through the facade and compares the lines that reached AppMetrica and
 * AppsFlyer. AppMetrica gets a line for each start, completion and failure, while AppsFlyer hears
 * only of certain completions, decided with the help of a level number kept in the preferences.
 * That number has to be stored before analytics starts if it is to stand for an earlier run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "game/sdk/AnalyticsGameService.h"
#include "tests/game/sdk/AnalyticsFixture.h"

namespace {

using plumix_sdk::Plumix;
using Lines = std::vector<std::string>;

class LevelEventsTest : public sdk_testing::AnalyticsFixture {};

struct Notice {
  char kind;  // 's' start, 'c' completed, 'f' failed
  int level;
};

TEST_F(LevelEventsTest, EachServiceSendsLevelEventsByItsOwnRules) {
  // AppsFlyer gets completions of levels 5, 10, 15 and 20, and without the legacy switch only when
  // the level is above the stored one. With 10 stored, completing 10 sends nothing and completing
  // 15 sends af_level_achieved15.
  struct Case {
    const char* what;
    bool legacy;
    int storedLastLevel;  // -1: nothing stored
    std::vector<Notice> notices;
    Lines appMetrica;
    Lines appsFlyer;
    // The highest level completed so far, also when it sends nothing to AppsFlyer, as with 25.
    // Starts and failures do not touch it, and completing 5 after 15 leaves it at 15.
    int storedAfter;
  } cases[] = {
      {"a start and a completion", false, -1, {{'s', 1}, {'c', 1}},
       {"game_start_level level_number=1", "game_complete_level level_number=1"}, {}, 1},
      {"location 5 completed twice", false, -1, {{'c', 5}, {'c', 5}},
       {"game_complete_level level_number=5", "game_complete_level level_number=5"}, {"af_level_achieved5"}, 5},
      {"a failed level", false, -1, {{'f', 5}}, {"game_fail_level level_number=5"}, {}, -1},
      {"only every fifth level up to 20", false, -1, {{'c', 4}, {'c', 10}, {'c', 20}, {'c', 25}},
       {"game_complete_level level_number=4", "game_complete_level level_number=10",
        "game_complete_level level_number=20", "game_complete_level level_number=25"},
       {"af_level_achieved10", "af_level_achieved20"}, 25},
      {"legacy sends again", true, -1, {{'c', 5}, {'c', 5}},
       {"game_complete_level level_number=5", "game_complete_level level_number=5"},
       {"af_level_achieved5", "af_level_achieved5"}, 5},
      {"the stored level counts across runs", false, 10, {{'c', 10}, {'c', 15}},
       {"game_complete_level level_number=10", "game_complete_level level_number=15"}, {"af_level_achieved15"}, 15},
      {"an earlier location does not move the stored level back", false, 15, {{'c', 5}, {'c', 15}},
       {"game_complete_level level_number=5", "game_complete_level level_number=15"}, {}, 15},
      {"a start of a fifth level sends nothing to AppsFlyer", false, -1, {{'s', 5}},
       {"game_start_level level_number=5"}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Written after SetUp, so that it lands in the fresh preferences, and before analytics starts,
    // like a value left by an earlier run.
    if (c.storedLastLevel >= 0) {
      engine::services().prefs().SetInt(plumix_sdk::AnalyticsGameService::CurrentNotifiedLevelCompletePrefsKey,
                                        c.storedLastLevel);
    }
    // The switch changes the AppsFlyer lines alone: level 5 completed twice gives one line without
    // it and two with it.
    StartAnalytics(c.legacy);
    for (const Notice& n : c.notices) {
      if (n.kind == 's') Plumix::NotifyLevelStart(n.level);
      if (n.kind == 'c') Plumix::NotifyLevelCompleted(n.level, true);
      if (n.kind == 'f') Plumix::NotifyLevelCompleted(n.level, false);
    }
    EXPECT_EQ(AppMetricaEvents(), c.appMetrica);
    EXPECT_EQ(AppsFlyerEvents(), c.appsFlyer);
    auto stored = engine::services().prefs().Get(plumix_sdk::AnalyticsGameService::CurrentNotifiedLevelCompletePrefsKey);
    // Nothing stored reads as -1, which keeps a preference that was never written apart from a
    // real level number.
    EXPECT_EQ(stored ? std::get<int>(*stored) : -1, c.storedAfter);
  }
}

TEST_F(LevelEventsTest, AppMetricaPutsTheLevelFirstAndSkipsADuplicateKey) {
  StartAnalytics();
  // The caller's own level_number clashes with the level of the notice. The 3 from the notice is
  // sent first, the 99 is dropped with an error in the log, and the other values follow in the
  // order given.
  plumix_sdk::EventData data{{"source", std::string("map")}, {"level_number", 99}, {"coins", 2.5}};
  Plumix::NotifyLevelStart(3, &data);
  EXPECT_EQ(AppMetricaEvents(), (Lines{"game_start_level level_number=3 source=map coins=2.500000"}));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "AppMetricaAnalyticsGame already contain key level_number"));
  EXPECT_TRUE(logs_.Contains("Send Event to AppMetrica: game_start_level with parameters: level_number=3 source=map"));
}

TEST_F(LevelEventsTest, ServicesThatOnlyStartSayTheyCannotSend) {
  StartAnalytics();
  auto& manager = Plumix::GetAnalyticsManager();
  EXPECT_TRUE(manager.IsInitialized());
  // AppMetrica, AppsFlyer, Facebook and GameAnalytics; the last two start up and count as
  // available although they cannot send events.
  EXPECT_EQ(manager.AvailableServices().size(), 4u);
  // Stops the test on null, because the next line calls through this pointer.
  ASSERT_NE(manager.GetService<plumix_sdk::FacebookAnalytics>(), nullptr);
  manager.GetService<plumix_sdk::FacebookAnalytics>()->SendEvent("anything", nullptr);
  manager.GetService<plumix_sdk::GameAnalyticsService>()->SendEvent("anything", nullptr);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Facebook Analytics event sending not supported"));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "GameAnalytics event sending not supported"));
  for (const char* line : {"Initialize AppMetrica", "Initialize AppsFlyer", "Initialize Facebook",
                           "Initialize GameAnalytics"}) {
    EXPECT_TRUE(logs_.Contains(line)) << line;
  }
}

}  // namespace
