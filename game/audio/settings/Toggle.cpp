/*
 * Holds one saved flag and mirrors it in two objects. Start announces the saved state before the
 * button is connected, so listeners must already be subscribed by then to hear it.
 */
#include "game/audio/settings/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace kestrune {

void Toggle::OnCreate() {
  _settingSave.emplace(SettingKey(type), SettingDefault(type));
  _toggle = gameObject().GetComponent<engine::ui::Button>();
}

void Toggle::Start() {
  CheckState();
  AssignButton();
}

void Toggle::CheckState() {
  _isOn = _settingSave->Value();
  OnSettingChangeState.Raise(type, _isOn);
  ChangeVisual(_isOn);
}

void Toggle::AssignButton() {
  if (!_toggle) return;
  click_ = _toggle->onClick.Connect([this] { SwitchState(); });
}

void Toggle::SwitchState() {
  _isOn = !_isOn;
  // Raised before the save, so listeners must use the event's argument; the stored setting still
  // holds the old state.
  OnSettingChangeState.Raise(type, _isOn);
  ChangeVisual(_isOn);
  _settingSave->SetValue(_isOn);
}

void Toggle::ChangeVisual(bool isOn) {
  if (toggleOn) toggleOn->SetActive(isOn);
  if (toggleOff) toggleOff->SetActive(!isOn);
}

}  // namespace kestrune
