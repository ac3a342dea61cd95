/*
 * Checks when reminders fall after a launch and what schedule a scene load leaves behind. The
 * table test calls CalculateTimes directly. The fixture tests freeze the clock, register a scene
 * holding the manager and its localization, call Execute and then load the scene, and read the
 * result from the local notification schedule. Frozen time and a data folder made for the run are
 * the state they share.
 */
#include "game/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"
#include "game/text/CSVParser.h"
#include "game/text/Localization.h"
#include "game/text/TextAsset.h"
#include "services/notifications/LocalNotifications.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::notifications::NotificationManager;

// Writes t as midnights passed since launch plus the time of day. Both sides are floored to whole
// days first, so a launch at 23:30 and a reminder at 07:00 give "+1 07:00" although less than a
// day lies between them.
std::string At(engine::LocalDateTime launch, engine::LocalDateTime t) {
  using namespace std::chrono;
  auto dayOffset = (floor<days>(t) - floor<days>(launch)).count();
  std::string iso = engine::FormatIsoLocal(t);
  // ISO text such as 2026-12-24T21:00:00 has its time at index 11; five characters from there give
  // 21:00.
  return "+" + std::to_string(dayOffset) + " " + iso.substr(11, 5);
}

TEST(ReminderTimes, NoReminderFallsInTheNightAndAllFourStayInOrder) {
  struct Case {
    int hour, minute;
    std::vector<std::string> expected;
  } cases[] = {
      {10, 0, {"+0 11:00", "+0 16:00", "+0 22:00", "+1 10:00"}},
      {16, 30, {"+0 17:30", "+0 22:30", "+1 07:00", "+1 16:30"}},
      {17, 0, {"+0 18:00", "+1 07:00", "+1 08:00", "+1 17:00"}},
      {20, 0, {"+0 21:00", "+1 07:00", "+1 08:00", "+1 20:00"}},
      {22, 0, {"+1 07:00", "+1 08:00", "+1 10:00", "+1 22:00"}},
      {23, 30, {"+1 07:00", "+1 08:00", "+1 11:30", "+2 07:00"}},
      {0, 30, {"+0 07:00", "+0 08:00", "+0 12:30", "+1 07:00"}},
      {2, 0, {"+0 07:00", "+0 08:00", "+0 14:00", "+1 07:00"}},
      {6, 0, {"+0 07:00", "+0 12:00", "+0 18:00", "+1 07:00"}},
      {7, 0, {"+0 08:00", "+0 13:00", "+0 19:00", "+1 07:00"}},
  };
  // Launching at 17:00 with offsets of 1, 6, 12 and 24 hours gives 18:00, 23:00, 05:00 and 17:00.
  // The 23:00 one moves to 07:00 next morning; the 05:00 one would land there too, so it takes
  // 08:00 and the order holds.
  for (const Case& c : cases) {
    // The last day of the year makes a "+1" reminder cross into a new month and year, which a
    // difference of day numbers would get wrong.
    engine::LocalDateTime launch = engine::MakeLocalDateTime(2026, 12, 31, c.hour, c.minute);
    std::vector<std::string> got;
    for (auto t : NotificationManager::CalculateTimes(launch, {1, 6, 12, 24})) got.push_back(At(launch, t));
    EXPECT_EQ(got, c.expected) << "launch at " << c.hour << ":" << c.minute;
  }
}

class NotificationManagerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The schedule lives in the data folder between launches.
    dataDir_ = std::filesystem::temp_directory_path() / ("torbek_reminders_" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running side by side out of each other's
    // schedule.
    std::filesystem::create_directories(dataDir_);
    engine::services().SetDataDir(dataDir_);
    // From 20:00 the four offsets give 21:00, 02:00 moved to 07:00, 08:00, and 20:00 the next day.
    engine::services().clock().Freeze(
        engine::FromLocalDateTime(engine::MakeLocalDateTime(2026, 12, 24, 20, 0)));
    world().RegisterScene(0, "Location", [](engine::Scene& scene) {
      engine::GameObject* text = scene.CreateObject("Localization");
      auto* parser = text->AddComponent<CSVParser>();
      auto* localization = text->AddComponent<kestrune::Localization>();
      localization->localizationAsset = LoadTextAsset(
          (std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "tables" / "localization.csv").string());
      localization->parser = parser;
      auto* manager = scene.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
      // Order matters: reminders are expected on the first channel, while the second one is merely
      // registered.
      manager->channels = {{"reminders", "Reminders", 3, "Come back"}, {"other", "Other", 2, "Unused"}};
      manager->Localization = localization;
    });
  }
  void TearDown() override {
    WorldFixture::TearDown();
    // The folder goes after the base teardown, so a write made during that teardown cannot leave
    // it behind.
    std::filesystem::remove_all(dataDir_);
  }
  std::filesystem::path dataDir_;
};

TEST_F(NotificationManagerTest, EveryLoadOfTheSceneLeavesFourRemindersWithTheirTexts) {
  NotificationManager::Execute();
  EXPECT_TRUE(logs_.Contains("Zdarova"));
  world().LoadSceneNow(0);
  Frames(1);
  world().LoadSceneNow(0);
  Frames(1);
  const auto& schedule = local_notifications::notifications().schedule();
  ASSERT_EQ(schedule.notifications.size(), 4u) << "the second load replaces the first one's reminders";
  struct Expected {
    const char* title;
    const char* text;
    const char* at;
  } expected[] = {{"Your channel is waiting!", "Come back and collect your offline income", "2026-12-24T21:00:00"},
                  {"Coins are piling up", "New upgrades are ready for you", "2026-12-25T07:00:00"},
                  {"Torbek misses you", "Your subscribers are waiting for new videos", "2026-12-25T08:00:00"},
                  {"Coins are piling up", "Come back and collect your offline income", "2026-12-25T20:00:00"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& n = schedule.notifications[i];
    EXPECT_EQ(n.title, expected[i].title);
    EXPECT_EQ(n.text, expected[i].text);
    EXPECT_EQ(engine::FormatIsoLocal(n.fireTime), expected[i].at);
    EXPECT_EQ(n.channelId, "reminders") << "reminders go to the first channel";
    EXPECT_EQ(n.smallIcon, "small");
    EXPECT_EQ(n.largeIcon, "large");
  }
  EXPECT_EQ(schedule.channels.size(), 2u);
}

TEST_F(NotificationManagerTest, TheNextLaunchLogsWhatWasMissedThenCancelsIt) {
  NotificationManager::Execute();
  world().LoadSceneNow(0);
  Frames(1);
  engine::services().clock().Advance(std::chrono::hours(13));
  // Dropping the earlier log lines makes the count below cover the second Execute alone.
  logs_.Clear();
  NotificationManager::Execute();
  EXPECT_EQ(logs_.Count("Reminder missed while the game was closed"), 3) << "21:00, 07:00 and 08:00 came due";
  EXPECT_TRUE(logs_.Contains("Reminder missed while the game was closed: \"Your channel is waiting!\" due "
                             "2026-12-24T21:00:00"));
  // The fourth reminder, due at 20:00, is still ahead at 09:00, so it is not logged as missed, yet
  // it is cancelled with the rest.
  EXPECT_TRUE(local_notifications::notifications().schedule().notifications.empty());
}

}  // namespace
