#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/audio/SettingType.h"
#include "game/core/SavableValue.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace kestrune {

// One on/off switch of the settings popup. It saves its own state (key: SettingKey(type)) and
// announces it when it first runs and on every press; the popup turns the notices into mutes.
class Toggle final : public engine::Component {
 public:
  static inline engine::StaticEvent<SettingType, bool> OnSettingChangeState;

  // Designer: the setting, and the two looks of which exactly one is active.
  SettingType type = SettingType::Vibration;
  engine::Handle<engine::GameObject> toggleOn;
  engine::Handle<engine::GameObject> toggleOff;

  bool isOn() const { return _isOn; }

  // The saved state becomes the current one and is announced.
  void CheckState();
  // Connects the button on this object to SwitchState.
  void AssignButton();
  // Inverts, announces, shows, then saves.
  void SwitchState();
  void ChangeVisual(bool isOn);

  void OnCreate() override;
  void Start() override;

 private:
  bool _isOn = true;
  std::optional<hc_kestrune_core::SavableValue<bool>> _settingSave;
  engine::Handle<engine::ui::Button> _toggle;
  engine::ScopedConnection click_;
};

}  // namespace kestrune
