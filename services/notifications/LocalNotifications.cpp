/*
 * Holds the notification channels and reminders in one schedule in memory and mirrors it to a JSON
 * file. Initialize sets the folder and loads what was saved; after that, each change made through
 * the other methods ends in Save, which writes the whole schedule again. DeliverDue takes due
 * reminders out and passes them to the notifier, while ReportMissed only logs them.
 */
#include "services/notifications/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/culture/LocalTime.h"
#include "services/notifications/DesktopNotifier.h"

namespace local_notifications {

LocalNotifications::LocalNotifications() = default;
LocalNotifications::~LocalNotifications() = default;

std::filesystem::path LocalNotifications::file() const {
  return dataDir_.empty() ? std::filesystem::path() : dataDir_ / "notifications.json";
}

void LocalNotifications::Initialize(const std::filesystem::path& dataDir) {
  dataDir_ = dataDir;
  schedule_ = {};
  initialized_ = true;
  // A second call replaces the folder and the schedule but keeps the running notifier and its
  // worker thread.
  if (!notifier_) notifier_ = std::make_unique<DesktopNotifier>();
  if (dataDir_.empty()) return;
  std::string error;
  if (auto read = ReadSchedule(file(), error)) {
    schedule_ = std::move(*read);
  } else if (!error.empty()) {
    engine::log::Warning("Notifications: " + error + "; starting with an empty schedule");
  }
}

int LocalNotifications::ReportMissed(engine::LocalDateTime now) {
  int missed = 0;
  for (const Notification& n : schedule_.notifications) {
    // A reminder due exactly at now counts as missed. The entries stay in the schedule, so this
    // has to run before DeliverDue, which removes them.
    if (n.fireTime > now) continue;
    ++missed;
    engine::log::Info("Reminder missed while the game was closed: \"" + n.title + "\" due " +
                      engine::FormatIsoLocal(n.fireTime));
  }
  return missed;
}

void LocalNotifications::RegisterNotificationChannel(const std::string& id, const std::string& channelName,
                                                     int importance, const std::string& description) {
  Channel channel{id, channelName, importance, description};
  auto it = std::find_if(schedule_.channels.begin(), schedule_.channels.end(),
                         [&](const Channel& c) { return c.id == id; });
  // A known id is replaced in place, so registering the same channel at each start adds no
  // duplicates.
  if (it != schedule_.channels.end()) {
    *it = std::move(channel);
  } else {
    schedule_.channels.push_back(std::move(channel));
  }
  Save();
}

int LocalNotifications::ScheduleNotification(Notification notification) {
  // An id set by the caller is overwritten. The counter is saved and not turned back by a cancel:
  // after reminders 1 to 3 are cancelled, the next one gets 4.
  notification.id = schedule_.nextId++;
  schedule_.notifications.push_back(std::move(notification));
  Save();
  return schedule_.notifications.back().id;
}

void LocalNotifications::CancelAllNotifications() {
  schedule_.notifications.clear();
  if (notifier_) notifier_->CloseAll();
  Save();
}

void LocalNotifications::DeliverDue(engine::LocalDateTime now) {
  auto& list = schedule_.notifications;
  // Later reminders move to the front and due ones to the back, both in their old order. At 10:00,
  // fire times 9:00, 11:00, 10:00 become 11:00 | 9:00, 10:00, with due at the 9:00 one.
  auto due = std::stable_partition(list.begin(), list.end(), [&](const Notification& n) { return n.fireTime > now; });
  // With nothing due the file is not rewritten.
  if (due == list.end()) return;
  for (auto it = due; it != list.end(); ++it) {
    if (notifier_) {
      notifier_->Show(it->title, it->text);
    } else {
      engine::log::Info("Reminder: " + it->title + " - " + it->text);
    }
  }
  list.erase(due, list.end());
  Save();
}

void LocalNotifications::Save() {
  if (dataDir_.empty()) return;
  std::string error;
  if (!WriteSchedule(file(), schedule_, error)) engine::log::Warning("Notifications: cannot save the schedule: " + error);
}

void LocalNotifications::Reset() {
  schedule_ = {};
  dataDir_.clear();
  // Destroying the notifier joins its worker thread and drops the reminders still queued.
  notifier_.reset();
  initialized_ = false;
}

LocalNotifications& notifications() {
  static LocalNotifications* instance = [] {
    static LocalNotifications service;
    // The initializer of instance runs once, so the reset is registered once, on first use.
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace local_notifications
