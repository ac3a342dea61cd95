#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/culture/Culture.h"

namespace kestrune {
class Localization;
}

namespace kestrune::notifications {

struct NotificationChannel {
  std::string Id;
  std::string ChannelName;
  int Importance = 3;
  std::string Description;
};

// Schedules the four come-back reminders when its scene first runs, replacing the ones of an earlier
// load, each moved out of the night.
class NotificationManager : public engine::Component {
 public:
  // At every launch, before the first scene: logs "Zdarova", reads the schedule the last run left,
  // logs the reminders that came due while the game was closed, then cancels everything.
  static void Execute();

  std::vector<NotificationChannel> channels;
  std::vector<std::string> _notificationTitle;
  std::vector<std::string> _notificationText;
  engine::Handle<kestrune::Localization> Localization;
  bool _isPushPlannedForMorning = false;

  void OnCreate() override;
  void Start() override;

  void SetLists();
  // The fire times of reminders `hoursAdded` (in order) after `now`: none before 07:00 or from 23:00,
  // each later than the one before.
  static std::vector<engine::LocalDateTime> CalculateTimes(engine::LocalDateTime now,
                                                           const std::vector<int>& hoursAdded);
};

}  // namespace kestrune::notifications
