/*
 * Hooks the reminder code into the world's start-up and its frame loop.
 */
#include "game/notifications/NotificationsStartup.h"

#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "game/notifications/NotificationManager.h"
#include "services/notifications/LocalNotifications.h"

namespace kestrune::notifications {

void StartNotifications(engine::World& world) {
  world.AddBeforeFirstSceneLoad([] { NotificationManager::Execute(); });
  world.AddPreUpdateHook([&world, next = 0.0]() mutable {
    if (world.time().unscaledTime < next) return;
    // Counted from the present time, not from the missed deadline, so a long frame is followed by
    // one check and not by several.
    next = world.time().unscaledTime + 1.0;
    local_notifications::notifications().DeliverDue(engine::LocalNow());
  });
}

}  // namespace kestrune::notifications
