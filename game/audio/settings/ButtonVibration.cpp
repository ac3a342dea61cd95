/*
 * Looks up the button on its own object at creation and connects to its click in Start. With no
 * button nothing is connected; with no audio manager the tap comes without sound.
 */
#include "game/audio/settings/ButtonVibration.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "services/haptics/Haptics.h"

namespace kestrune {

void ButtonVibration::OnCreate() { _button = gameObject().GetComponent<engine::ui::Button>(); }

void ButtonVibration::Start() {
  if (_button) click_ = _button->onClick.Connect([this] { ButtonClick(); });
}

void ButtonVibration::ButtonClick() {
  haptics::SoftImpact();
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::ClickSound);
}

}  // namespace kestrune
