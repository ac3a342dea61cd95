#include "game/notifications/NotificationManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"
#include "game/text/Localization.h"
#include "services/notifications/LocalNotifications.h"

namespace kestrune::notifications {
namespace {

using namespace std::chrono;

constexpr hours kMorning{7};
constexpr hours kNight{23};

// A night time moves to 07:00: the same morning when it is before 07:00, the next one from 23:00.
engine::LocalDateTime OutOfTheNight(engine::LocalDateTime t) {
  auto day = floor<days>(t);
  auto timeOfDay = t - day;
  if (timeOfDay < kMorning) return day + kMorning;
  if (timeOfDay >= kNight) return day + days{1} + kMorning;
  return t;
}

struct Reminder {
  int title;
  int text;
  int hoursAdded;
};
// Titles and texts by index into the lists: title 1/text 1 at 1 h, 2/2 at 6 h, 3/3 at 12 h, 2/1 at 24 h.
constexpr Reminder kReminders[] = {{0, 0, 1}, {1, 1, 6}, {2, 2, 12}, {1, 0, 24}};

}  // namespace

void NotificationManager::Execute() {
  engine::log::Info("Zdarova");
  auto& service = local_notifications::notifications();
  service.Initialize(engine::services().dataDir());
  service.ReportMissed(engine::LocalNow());
  service.CancelAllNotifications();
}

void NotificationManager::OnCreate() { SetLists(); }

void NotificationManager::SetLists() {
  _notificationTitle.clear();
  _notificationText.clear();
  if (!Localization) return;
  for (LocalizationTextID id : {LocalizationTextID::push_title1, LocalizationTextID::push_title2,
                                LocalizationTextID::push_title3}) {
    _notificationTitle.push_back(Localization->GetNotificationByID(id));
  }
  for (LocalizationTextID id : {LocalizationTextID::push_description1, LocalizationTextID::push_description2,
                                LocalizationTextID::push_description3}) {
    _notificationText.push_back(Localization->GetNotificationByID(id));
  }
}

std::vector<engine::LocalDateTime> NotificationManager::CalculateTimes(engine::LocalDateTime now,
                                                                       const std::vector<int>& hoursAdded) {
  std::vector<engine::LocalDateTime> times;
  for (int added : hoursAdded) {
    engine::LocalDateTime t = OutOfTheNight(now + hours{added});
    // Two reminders at one time would show as one: the later moves on by an hour, out of the night again.
    while (!times.empty() && t <= times.back()) t = OutOfTheNight(times.back() + hours{1});
    times.push_back(t);
  }
  return times;
}

void NotificationManager::Start() {
  auto& service = local_notifications::notifications();
  if (!service.initialized()) service.Initialize(engine::services().dataDir());
  (void)service.GetLastIntent();
  if (channels.empty() || _notificationTitle.size() < 3 || _notificationText.size() < 3) {
    engine::log::Warning("NotificationManager has no channel or texts; no reminders are scheduled");
    return;
  }
  for (const NotificationChannel& c : channels) {
    service.RegisterNotificationChannel(c.Id, c.ChannelName, c.Importance, c.Description);
  }
  // A second load of the scene replaces the reminders instead of adding four more.
  service.CancelAllNotifications();
  std::vector<int> added;
  for (const Reminder& r : kReminders) added.push_back(r.hoursAdded);
  engine::LocalDateTime now = engine::LocalNow();
  std::vector<engine::LocalDateTime> times = CalculateTimes(now, added);
  _isPushPlannedForMorning = false;
  for (std::size_t i = 0; i < std::size(kReminders); ++i) {
    if (times[i] != now + hours{kReminders[i].hoursAdded}) _isPushPlannedForMorning = true;
    local_notifications::Notification n;
    n.channelId = channels.front().Id;
    n.title = _notificationTitle[kReminders[i].title];
    n.text = _notificationText[kReminders[i].text];
    n.smallIcon = "small";
    n.largeIcon = "large";
    n.fireTime = times[i];
    n.showTimestamp = true;
    service.ScheduleNotification(std::move(n));
  }
}

}  // namespace kestrune::notifications
