#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/notifications/NotificationSchedule.h"

namespace local_notifications {

class DesktopNotifier;

// The platform's local notification service on the desktop: channels and reminders kept in
// <data folder>/notifications.json (rewritten atomically on every change; memory only without a data
// folder). While the game runs, due reminders are shown by the desktop notifier.
class LocalNotifications {
 public:
  LocalNotifications();
  ~LocalNotifications();

  // Reads the schedule of the data folder, as the last run left it.
  void Initialize(const std::filesystem::path& dataDir);
  bool initialized() const { return initialized_; }
  // Logs, one line each, the reminders whose time came while the game was closed. Answers how many.
  int ReportMissed(engine::LocalDateTime now);

  void RegisterNotificationChannel(const std::string& id, const std::string& channelName, int importance,
                                   const std::string& description);
  // Answers the reminder's id.
  int ScheduleNotification(Notification notification);
  // Every pending reminder goes, and every shown one is closed.
  void CancelAllNotifications();
  // The reminder the game was opened from; the desktop never opens the game from one.
  std::optional<Notification> GetLastIntent() const { return std::nullopt; }

  // Shows and removes every reminder due at `now`.
  void DeliverDue(engine::LocalDateTime now);

  const Schedule& schedule() const { return schedule_; }
  std::filesystem::path file() const;
  // Back to nothing scheduled, no data folder, no notifier (tests).
  void Reset();

 private:
  void Save();

  Schedule schedule_;
  std::filesystem::path dataDir_;
  std::unique_ptr<DesktopNotifier> notifier_;
  bool initialized_ = false;
};

LocalNotifications& notifications();

}  // namespace local_notifications
