/*
 * Carries switch notices to the services that act on them: Toggle raises its static event,
 * ChangeSettings picks the case, and the small setters call haptics or the audio manager. Switch
 * notices are heard only between OnEnable and OnDisable, while the button connections made in
 * Start are kept apart and outlast a disable. Opening and closing also turn the canvas blur on and
 * off.
 */
#include "game/audio/settings/SettingPopup.h"

#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/settings/Toggle.h"
#include "game/flow/popups/MainCanvasController.h"
#include "services/haptics/Haptics.h"

namespace kestrune {

void SettingPopup::OnEnable() {
  Popup::OnEnable();
  settings_ = Toggle::OnSettingChangeState.Connect([this](SettingType type, bool isOn) { ChangeSettings(type, isOn); });
}

void SettingPopup::OnDisable() {
  settings_.Disconnect();
  Popup::OnDisable();
}

void SettingPopup::Start() { AssignButton(); }

// Each button is optional. Connecting again would add second handlers beside the first, so this
// belongs in Start and not in OnEnable.
void SettingPopup::AssignButton() {
  if (closeButton) buttons_ += closeButton->onClick.Connect([this] { ClosePopup(); });
  if (closeField) buttons_ += closeField->onClick.Connect([this] { ClosePopup(); });
  if (openButton) buttons_ += openButton->onClick.Connect([this] { OpenPopup(); });
}

void SettingPopup::OpenPopup() {
  Popup::OpenPopup();
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOn();
}

void SettingPopup::ClosePopup() {
  Popup::ClosePopup();
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOff();
}

void SettingPopup::ChangeSettings(SettingType type, bool isOn) {
  switch (type) {
    case SettingType::Vibration: VibrationSettings(isOn); break;
    // Switches report "on" while the audio manager takes "muted", so the flag is inverted: Music
    // switched on arrives as true and becomes MuteMusic(false).
    case SettingType::Music: MusicSettings(!isOn); break;
    case SettingType::Sounds: SoundsSettings(!isOn); break;
    case SettingType::Language: break;  // the language button works on its own
    case SettingType::ReducedMotion: break;  // moving things listen to the switch themselves
    case SettingType::LargerText: break;     // TextSize applies it
  }
}

void SettingPopup::VibrationSettings(bool isOn) { haptics::SetHapticsActive(isOn); }

void SettingPopup::MusicSettings(bool isMuted) {
  if (AudioManager* audio = AudioManager::instance()) audio->MuteMusic(isMuted);
}

void SettingPopup::SoundsSettings(bool isMuted) {
  if (AudioManager* audio = AudioManager::instance()) audio->MuteSounds(isMuted);
}

}  // namespace kestrune
