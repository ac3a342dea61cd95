/*
 * Keeps one language in force and pushes its table column and fonts to the registered texts.
 * OnCreate collects the texts and settles the language from the save or the device, but refreshes
 * nothing; Start announces the language and makes the first full switch. From then on
 * LanguageToggle's event drives SwitchLanguage, which also saves the choice. The lookups by ID
 * read the table directly and leave the list alone.
 */
#include "game/text/Localization.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/culture/Culture.h"
#include "game/text/CSVParser.h"
#include "game/core/InstanceSlot.h"
#include "game/text/LanguageToggle.h"
#include "game/text/LocaliztedText.h"

namespace kestrune {
namespace {

bool IsLanguage(Languages language) {
  return hc_kestrune_core::EnumNames<Languages>::Find(language).has_value();
}

// Without a parser the csv rules are applied directly, with the member's name as the row key.
// Without a table the result is an empty text and a warning.
std::string TextOf(const CSVParser* parser, const std::shared_ptr<const TextAsset>& table, LocalizationTextID ID,
                   int column) {
  if (!table) {
    engine::log::Warning("Localization has no table");
    return {};
  }
  if (parser) return parser->ParseLocalizationTextByID(*table, ID, column);
  return csv::LocalizedText(*table, hc_kestrune_core::EnumName(ID), column);
}

}  // namespace

Localization* Localization::Instance() { return hc_kestrune_core::InstanceSlot<Localization>::Get(); }

// The font pointers refer to this component's own fields, so a look must not outlive it. Ukrainian
// and Russian share one pair of fonts, the other three languages the second pair.
LanguageLook Localization::LookOf(Languages language) const {
  switch (language) {
    case Languages::en: return {englishColumn, &engFont, &engFontWithOutline};
    case Languages::ua: return {ukrColumn, &rusFont, &rusFontWithOutline};
    case Languages::ru: return {rusColumn, &rusFont, &rusFontWithOutline};
    case Languages::es: return {espColumn, &engFont, &engFontWithOutline};
    case Languages::pt: return {porColumn, &engFont, &engFontWithOutline};
  }
  return {};
}

// A look without fonts leaves the current ones in place.
void Localization::ApplyLook(const LanguageLook& look) {
  if (look.font) _currentFont = *look.font;
  if (look.fontOutline) _currentFontOutline = *look.fontOutline;
}

void Localization::OnCreate() {
  hc_kestrune_core::InstanceSlot<Localization>::Set(this);
  for (LocaliztedText* text : gameObject().scene().FindObjectsOfType<LocaliztedText>()) AddToList(text);
  // What lives across scene loads (the loading screen) follows the language of the scene it is shown over.
  engine::Scene& lasting = world().persistentScene();
  if (&lasting != &gameObject().scene()) {
    for (LocaliztedText* text : lasting.FindObjectsOfType<LocaliztedText>()) AddToList(text);
  }
  _languageSave.emplace("languageSave", false);
  _language.emplace("language", Languages::en);

  // The flag tells a stored choice from the default "en". On the first run it is false, so the
  // device's language is taken and the flag set; later runs keep the stored language, even if the
  // device's has changed since.
  if (_languageSave->Value()) {
    Languages saved = _language->Value();
    _language->SetValue(IsLanguage(saved) ? saved : Languages::en);
  } else {
    _language->SetValue(LanguageForDeviceLanguage(engine::culture().LanguageCode()));
    _languageSave->SetValue(true);
  }
  // The outlined font is set here as well, so a text refreshed before the first switch has both.
  LanguageLook look = LookOf(_language->Value());
  ApplyLook(look);
  _currentColumn = look.column;
  _currentLanguage = _language->Value();
}

void Localization::OnEnable() {
  connections_ += LanguageToggle::OnSettingChangeState.Connect([this](Languages language) { SwitchLanguage(language); });
}

void Localization::OnDisable() { connections_.Clear(); }

void Localization::Start() {
  // An enabled LanguageToggle answers this notice by raising its own event, which already runs
  // SwitchLanguage. The call below makes sure the texts are refreshed when no toggle is listening.
  OnLanguageSet.Raise(_currentLanguage);
  SwitchLanguage(_currentLanguage);
}

void Localization::SwitchLanguage(Languages language) {
  if (!_language) return;  // not created yet
  _currentLanguage = language;
  LanguageLook look = LookOf(language);
  ApplyLook(look);
  // A handler may register or remove texts; this switch refreshes the ones registered now.
  std::erase_if(_localiztedTexts, [](const engine::Handle<LocaliztedText>& h) { return !h; });
  // The loop runs over a copy, because a change to the member list would invalidate its iterators.
  // Each handle is tested again, as refreshing one text may destroy a later one.
  std::vector<engine::Handle<LocaliztedText>> texts = _localiztedTexts;
  for (const auto& text : texts) {
    if (text) text->SwitchLanguage(localizationAsset, look.column, _currentFont, _currentFontOutline);
  }
  _language->SetValue(language);
  _currentColumn = look.column;
  // Raised last, so a listener that calls GetStringByID reads from the new column.
  OnChangeLanguage.Raise();
}

std::string Localization::GetStringByID(LocalizationTextID ID) const {
  return TextOf(CSVParser::instance(), localizationAsset, ID, _currentColumn);
}

// With a "pt" device and English chosen, this reads porColumn, 6 by default, while GetStringByID
// reads englishColumn, 3.
std::string Localization::GetNotificationByID(LocalizationTextID ID) const {
  // The current column stays: texts built in code keep the player's language.
  int column = LookOf(LanguageForDeviceLanguage(engine::culture().LanguageCode())).column;
  return TextOf(parser ? parser.get() : CSVParser::instance(), localizationAsset, ID, column);
}

void Localization::SetChangeableText(LocaliztedText& text) const {
  text.SwitchLanguage(localizationAsset, _currentColumn, _currentFont, _currentFontOutline);
}

void Localization::AddToList(LocaliztedText* text) {
  if (text) _localiztedTexts.emplace_back(text);
}

void Localization::RemoveFromList(LocaliztedText* text) {
  auto it = std::find_if(_localiztedTexts.begin(), _localiztedTexts.end(),
                         [text](const engine::Handle<LocaliztedText>& h) { return h.raw() == text && h.get(); });
  if (it != _localiztedTexts.end()) _localiztedTexts.erase(it);
}

}  // namespace kestrune
