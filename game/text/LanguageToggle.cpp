/*
 * Steps through the languages at each button press and passes the choice on through a static
 * event, which Localization answers by switching the texts. In the other direction, Localization's
 * start notice arrives in SetLanguage. The notice is heard from OnEnable to OnDisable, while the
 * click is connected in Start.
 */
#include "game/text/LanguageToggle.h"

#include "engine/core/GameObject.h"
#include "game/core/EnumNames.h"
#include "game/text/Localization.h"

namespace kestrune {

void LanguageToggle::OnCreate() {
  type = SettingType::Language;
  _button = gameObject().GetComponent<engine::ui::Button>();
}

void LanguageToggle::OnEnable() {
  connections_ += Localization::OnLanguageSet.Connect([this](Languages language) { SetLanguage(language); });
  // A popup opened after start-up missed the start notice: show the language in force without
  // switching it again.
  if (const Localization* localization = Localization::Instance()) {
    _currentLanguage = localization->CurrentLanguage();
    ShowLabel();
  }
}

void LanguageToggle::OnDisable() { connections_.Clear(); }

void LanguageToggle::Start() {
  if (_button) click_ = _button->onClick.Connect([this] { SwitchToggle(); });
}

void LanguageToggle::SwitchToggle() {
  switch (_currentLanguage) {
    case Languages::en: _currentLanguage = Languages::ua; break;
    case Languages::ua: _currentLanguage = Languages::ru; break;
    case Languages::ru: _currentLanguage = Languages::es; break;
    case Languages::es: _currentLanguage = Languages::pt; break;
    case Languages::pt: _currentLanguage = Languages::en; break;
  }
  ShowLabel();
  OnSettingChangeState.Raise(_currentLanguage);
}

// Raises the change event as well, so the start notice returns to Localization as a switch.
// SwitchLanguage does not raise OnLanguageSet, so the exchange ends there.
void LanguageToggle::SetLanguage(Languages language) {
  _currentLanguage = language;
  ShowLabel();
  OnSettingChangeState.Raise(language);
}

void LanguageToggle::ShowLabel() {
  if (text) text->text = hc_kestrune_core::EnumName(_currentLanguage);
}

}  // namespace kestrune
