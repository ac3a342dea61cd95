#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"
#include "game/text/Languages.h"
#include "game/text/LocalizationTextID.h"
#include "game/text/TextAsset.h"

class CSVParser;

namespace kestrune {

class LocaliztedText;

// The table column and fonts that show one language.
struct LanguageLook {
  int column = 0;
  const std::string* font = nullptr;
  const std::string* fontOutline = nullptr;
};

// Holds the chosen language with its table column and fonts, and refreshes every registered text
// when the language changes: its own scene's and those of the objects that live across scene loads.
// The choice is saved; the first run takes the device's language.
class Localization : public engine::Component {
 public:
  // Raised after every language switch.
  static inline engine::StaticEvent<> OnChangeLanguage;
  // Raised once, when the component first runs, with the start language.
  static inline engine::StaticEvent<Languages> OnLanguageSet;

  // The live component, or nullptr.
  static Localization* Instance();

  std::shared_ptr<const TextAsset> localizationAsset;
  // Reads the notification texts; the other texts go through CSVParser::instance().
  engine::Handle<CSVParser> parser;
  std::string rusFont = "DejaVuSans-Cyrillic";
  std::string engFont = "DejaVuSans";
  std::string rusFontWithOutline = "DejaVuSans-Cyrillic-Outline";
  std::string engFontWithOutline = "DejaVuSans-Outline";
  int rusColumn = 2;
  int englishColumn = 3;
  int ukrColumn = 4;
  int espColumn = 5;
  int porColumn = 6;

  Languages CurrentLanguage() const { return _currentLanguage; }
  const std::string& CurrentFont() const { return _currentFont; }
  const std::string& CurrentFontOutline() const { return _currentFontOutline; }
  int CurrentColumn() const { return _currentColumn; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void SwitchLanguage(Languages language);
  // The text of the key in the current language.
  std::string GetStringByID(LocalizationTextID ID) const;
  // The text of the key in the device's language, for notifications sent while the game is closed.
  std::string GetNotificationByID(LocalizationTextID ID) const;
  // Refreshes one text with the current table, column and fonts.
  void SetChangeableText(LocaliztedText& text) const;
  // A text may be registered more than once; each registration is refreshed on a switch and needs
  // its own removal.
  void AddToList(LocaliztedText* text);
  void RemoveFromList(LocaliztedText* text);
  std::size_t RegisteredCount() const { return _localiztedTexts.size(); }

  // The column and fonts of a language; column 0 and no fonts outside the enumeration.
  LanguageLook LookOf(Languages language) const;

 private:
  void ApplyLook(const LanguageLook& look);

  std::vector<engine::Handle<LocaliztedText>> _localiztedTexts;
  std::string _currentFont;
  std::string _currentFontOutline;
  int _currentColumn = 0;
  Languages _currentLanguage = Languages::en;
  std::optional<hc_kestrune_core::SavableValue<bool>> _languageSave;
  std::optional<hc_kestrune_core::SavableValue<Languages>> _language;
  engine::Connections connections_;
};

}  // namespace kestrune
