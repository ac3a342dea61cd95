/*
 * Fetches the table text for an ID and puts it, with the fitting font, on the object's Text
 * widget. Localization calls SwitchLanguage at each language change, which also keeps the table
 * and column for later use. The member text holds the table's wording, while ChangeValue and
 * SetReplacement write their finished text to the widget only. After a language switch the plain
 * wording is back, and the number or prefix has to be put in again.
 */
#include "game/text/LocaliztedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/EnumNames.h"
#include "game/text/CSVParser.h"
#include "game/text/Localization.h"

namespace kestrune {
namespace {

// CSVParser keeps no state, so without a live one the same rules are applied directly.
std::string TableText(const TextAsset& table, LocalizationTextID ID, int column) {
  if (const CSVParser* parser = CSVParser::instance()) return parser->ParseLocalizationTextByID(table, ID, column);
  return csv::LocalizedText(table, hc_kestrune_core::EnumName(ID), column);
}

bool TableOutline(const TextAsset& table, LocalizationTextID ID) {
  if (const CSVParser* parser = CSVParser::instance()) return parser->NeedOutline(table, ID);
  return csv::NeedOutline(table, hc_kestrune_core::EnumName(ID));
}

}  // namespace

void LocaliztedText::OnCreate() { widget_ = gameObject().GetComponent<engine::ui::Text>(); }

// Looks the widget up again when the handle is empty, so a refresh that arrives before OnCreate
// still finds it.
engine::ui::Text* LocaliztedText::Widget() {
  if (!widget_) widget_ = gameObject().GetComponent<engine::ui::Text>();
  return widget_.get();
}

void LocaliztedText::Show(const std::string& shown) {
  if (engine::ui::Text* widget = Widget()) widget->text = shown;
}

// Being const, it cannot store a widget it had to look up, so it does not go through Widget().
std::string LocaliztedText::shownText() const {
  const engine::ui::Text* widget = widget_ ? widget_.get() : gameObject().GetComponent<engine::ui::Text>();
  return widget ? widget->text : std::string{};
}

void LocaliztedText::SwitchLanguage(const std::shared_ptr<const TextAsset>& textAsset, int column,
                                    const std::string& font, const std::string& fontOutline) {
  if (!textAsset) {
    engine::log::Warning("LocaliztedText on " + gameObject().name() + " has no table");
    return;
  }
  text = TableText(*textAsset, ID, column);
  _textAsset = textAsset;
  _column = column;
  Show(text);
  if (engine::ui::Text* widget = Widget()) widget->font = TableOutline(*textAsset, ID) ? fontOutline : font;
}

// Each call adds one more registration, so each needs its own RemoveFromList.
void LocaliztedText::SetChangeableText() {
  Localization* localization = Localization::Instance();
  if (!localization) {
    engine::log::Warning("LocaliztedText on " + gameObject().name() + ": no Localization to register with");
    return;
  }
  localization->AddToList(this);
  localization->SetChangeableText(*this);
}

// Puts the value in place of the first separator. With "@" as the separator and 5 as the value,
// "+@ gold" becomes "+5 gold"; "Gold" without one becomes "Gold5"; in "a@b@c" the part from the
// second one on is dropped, giving "a5b". It starts from the table's wording, so a second call
// replaces the number.
void LocaliztedText::ChangeValue(int value) {
  std::size_t first = text.find(_separator);
  std::string shown = text.substr(0, first) + std::to_string(value);
  if (first != std::string::npos) {
    std::size_t start = first + _separator.size();
    std::size_t second = text.find(_separator, start);
    shown += text.substr(start, second == std::string::npos ? std::string::npos : second - start);
  }
  Show(shown);
}

void LocaliztedText::SetReplacement(LocalizationTextID textID, LocalizationTextID replaceText) {
  ID = textID;
  SetChangeableText();
  // Empty as long as no refresh has supplied a table; there is then nothing to read the prefix
  // from.
  if (!_textAsset) return;
  std::string rest = shownText();
  // Removes every occurrence of the sign's first character, not just the leading one. With "#" as
  // the sign, "# upgraded" leaves " upgraded", and a prefix "Sofa" makes it "Sofa upgraded".
  std::erase(rest, _replaceSign.front());
  Show(TableText(*_textAsset, replaceText, _column) + rest);
}

void LocaliztedText::AddToLocalization() {
  if (Localization* localization = Localization::Instance()) localization->AddToList(this);
}

// Does nothing when Localization is already gone, so the two may be destroyed in either order.
void LocaliztedText::RemoveFromList() {
  if (Localization* localization = Localization::Instance()) localization->RemoveFromList(this);
}

}  // namespace kestrune
