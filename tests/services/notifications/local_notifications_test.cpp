/*
 * Drives the shared notifications() object against a private folder, with the session bus address
 * taken out of the environment so that due reminders are written to the log. Both tests schedule
 * reminders, then call Reset and Initialize on the same folder to play a second run that has only
 * notifications.json to start from. The current time is handed in as an argument, so no test waits
 * for a clock.
 */
#include "services/notifications/LocalNotifications.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/culture/LocalTime.h"
#include "services/notifications/NotificationSchedule.h"
#include "tests/common/WorldFixture.h"

namespace {

using local_notifications::notifications;

class LocalNotificationsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The process id keeps test processes that run side by side apart. Tests in one process share
    // the name, so the folder is emptied before use.
    dir_ = std::filesystem::temp_directory_path() / ("torbek_notifications_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The desktop's service is not reached from tests: reminders go to the log.
    if (const char* bus = ::getenv("DBUS_SESSION_BUS_ADDRESS")) savedBus_ = bus;
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  // An address that was unset or empty before the test is left unset.
  void TearDown() override {
    if (!savedBus_.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus_.c_str(), 1);
    WorldFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  static local_notifications::Notification At(const char* title, int hour) {
    local_notifications::Notification n;
    n.channelId = "reminders";
    n.title = title;
    n.text = "text of " + std::string(title);
    n.fireTime = engine::MakeLocalDateTime(2026, 12, 24, hour);
    return n;
  }
  std::filesystem::path dir_;
  std::string savedBus_;
};

TEST_F(LocalNotificationsTest, TheScheduleOutlivesTheRunInItsFile) {
  notifications().Initialize(dir_);
  notifications().RegisterNotificationChannel("reminders", "Reminders", 3, "Come back");
  notifications().ScheduleNotification(At("first", 9));
  notifications().ScheduleNotification(At("second", 12));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "notifications.json"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "notifications.json.tmp")) << "the temporary file is renamed over";

  notifications().Reset();
  notifications().Initialize(dir_);
  const auto& schedule = notifications().schedule();
  ASSERT_EQ(schedule.notifications.size(), 2u);
  EXPECT_EQ(schedule.notifications[1].title, "second");
  EXPECT_EQ(engine::FormatIsoLocal(schedule.notifications[1].fireTime), "2026-12-24T12:00:00");
  EXPECT_EQ(schedule.channels.at(0).description, "Come back");
  // At 10:00 the reminder for 9:00 has passed and the one for 12:00 is still ahead, which gives 1.
  EXPECT_EQ(notifications().ReportMissed(engine::MakeLocalDateTime(2026, 12, 24, 10)), 1);
}

TEST_F(LocalNotificationsTest, ADueReminderIsShownOnceAndADamagedFileIsSetAside) {
  notifications().Initialize(dir_);
  notifications().ScheduleNotification(At("first", 9));
  notifications().ScheduleNotification(At("second", 12));
  notifications().DeliverDue(engine::MakeLocalDateTime(2026, 12, 24, 10));
  // The reminder for 9:00 is past at 11:00 as well, but the first call took it out of the
  // schedule, so it must not be logged again.
  notifications().DeliverDue(engine::MakeLocalDateTime(2026, 12, 24, 11));
  EXPECT_EQ(logs_.Count("Reminder (no session bus): first - text of first"), 1);
  EXPECT_EQ(notifications().schedule().notifications.size(), 1u);

  notifications().Reset();
  // The unnamed stream closes at the end of the statement, so the broken text is on disk before
  // Initialize reads it.
  std::ofstream(dir_ / "notifications.json") << "{ not json";
  notifications().Initialize(dir_);
  EXPECT_TRUE(notifications().schedule().notifications.empty());
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "starting with an empty schedule"));
}

}  // namespace
