/*
 * Checks the LoadingScreen singleton for an earlier acceptance before wiring the button, so the
 * click connection exists only when Start leaves the popup up; Accept passes the answer on, drops
 * the connection and destroys the popup's object.
 */
#include "scenes/boot/PrivacyAcceptPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/flow/LoadingScreen.h"

namespace scenes {

void PrivacyAcceptPopup::Start() {
  kestrune::LoadingScreen* screen = kestrune::LoadingScreen::Instance();
  if (screen && screen->PrivacyAccepted()) {
    world().Destroy(&gameObject());
    return;
  }
  if (acceptButton) connections_ += acceptButton->onClick.Connect([this] { Accept(); });
}

void PrivacyAcceptPopup::Accept() {
  if (kestrune::LoadingScreen* screen = kestrune::LoadingScreen::Instance()) screen->AcceptPrivacy();
  connections_.Clear();
  world().Destroy(&gameObject());
}

}  // namespace scenes
