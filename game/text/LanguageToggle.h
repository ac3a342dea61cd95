#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/text/Languages.h"
#include "game/audio/SettingType.h"

namespace kestrune {

// The language button of the settings popup: each press steps to the next language, shows its
// name and asks Localization to switch.
class LanguageToggle : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;  // the label (designer)
  static inline engine::StaticEvent<Languages> OnSettingChangeState;

  SettingType type = SettingType::Language;

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // en, ua, ru, es, pt and back to en; a value outside the enumeration stays.
  void SwitchToggle();
  void SetLanguage(Languages language);

  Languages currentLanguage() const { return _currentLanguage; }

 private:
  void ShowLabel();

  Languages _currentLanguage = Languages::en;
  engine::Handle<engine::ui::Button> _button;
  engine::Connections connections_;
  engine::ScopedConnection click_;
};

// Marks a price text; it has no behaviour of its own.
class PriceLocalization : public engine::Component {};

}  // namespace kestrune
