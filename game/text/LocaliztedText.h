#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/text/LocalizationTextID.h"
#include "game/text/TextAsset.h"

namespace kestrune {

// Shows the text of one localization key on the text widget of its own object, optionally with a
// number ("@") or a prefix ("#") put in.
class LocaliztedText : public engine::Component {
 public:
  int row = 0;  // designer field, not read
  LocalizationTextID ID = LocalizationTextID::None;
  bool needOutline = false;  // designer field, not read; the table's outline flag decides
  // The last text taken from the table.
  std::string text;

  void OnCreate() override;

  // Takes the key's text from the table column, shows it, and picks the outlined font when the
  // table's row asks for one.
  void SwitchLanguage(const std::shared_ptr<const TextAsset>& textAsset, int column, const std::string& font,
                      const std::string& fontOutline);
  // Changes the key only; nothing is shown until the next refresh.
  void SetID(LocalizationTextID id) { ID = id; }
  // Registers with Localization and refreshes at once. Every call adds a registration.
  void SetChangeableText();
  // Shows the text with the number in place of its "@" marker; what follows a second marker is
  // dropped. A text without a marker shows the number after it.
  void ChangeValue(int value);
  // Shows the text of `text` without its "#" markers, led by the text of `replaceText`.
  void SetReplacement(LocalizationTextID text, LocalizationTextID replaceText);
  void AddToLocalization();
  void RemoveFromList();

  // What the widget shows (empty without a widget).
  std::string shownText() const;

 private:
  void Show(const std::string& shown);
  engine::ui::Text* Widget();

  engine::Handle<engine::ui::Text> widget_;
  static constexpr std::string_view _separator = "@";
  static constexpr std::string_view _replaceSign = "#";
  int _column = 0;
  std::shared_ptr<const TextAsset> _textAsset;
};

}  // namespace kestrune
