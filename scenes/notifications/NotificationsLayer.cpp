/*
 * Adds the notification manager with its one reminder channel and links it to the scene's texts.
 */
#include "engine/core/GameObject.h"
#include "game/notifications/NotificationManager.h"
#include "game/text/Localization.h"
#include "scenes/location/Layers.h"

namespace scenes {

void AddNotificationsLayer(LocationContext& context) {
  auto* manager =
      context.managers->AddChild("NotificationManager")->AddComponent<kestrune::notifications::NotificationManager>();
  manager->channels = {{"torbek_reminders", "Reminders", 3, "Come back to your channel"}};
  // The Localization object must already be under the managers; if it isn't found, the manager's
  // link is left unset here.
  if (engine::GameObject* text = context.managers->Find("Localization")) {
    manager->Localization = text->GetComponent<kestrune::Localization>();
  }
}

}  // namespace scenes
