#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/audio/SettingType.h"
#include "game/flow/popups/Popup.h"

namespace engine::ui {
class Button;
}

namespace kestrune {

// The settings popup: its switches' notices become the audio manager's mutes and the haptics switch.
// It listens while enabled, so its switches must first run while it is.
class SettingPopup final : public Popup {
 public:
  // Designer buttons; closeField is the area around the panel.
  engine::Handle<engine::ui::Button> openButton;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Button> closeField;

  // The base popup step, with the blur behind it.
  void OpenPopup() override;
  void ClosePopup() override;

  void ChangeSettings(SettingType type, bool isOn);
  void VibrationSettings(bool isOn);
  void MusicSettings(bool isMuted);
  void SoundsSettings(bool isMuted);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void AssignButton();

  engine::ScopedConnection settings_;
  engine::Connections buttons_;
};

}  // namespace kestrune
