#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/EnumNames.h"
#include "game/text/CsvTable.h"
#include "game/text/LocalizationTextID.h"
#include "game/text/TextAsset.h"

// Reads the designer tables: cells, numbers, localized texts and dialog messages. It keeps no state
// of its own; each table caches its own cutting (TextAsset::index), so a lookup never rescans it.
class CSVParser : public engine::Component {
 public:
  // The parser created last, or nullptr.
  static CSVParser* instance();

  void OnCreate() override;

  std::vector<std::string> GetRawText(const TextAsset& csvRawData) const { return csv::Rows(csvRawData); }
  char GetPlatformSpecoficLineEnd() const { return '\n'; }
  std::string GetValueString(const TextAsset& csvRawData, int row, int column) const {
    return csv::Cell(csvRawData, row, column);
  }
  float ParseFloat(const TextAsset& csvRawData, int row, int column) const {
    return csv::ReadFloat(csvRawData, row, column);
  }
  int ParseInt(const TextAsset& csvRawData, int row, int column) const {
    return csv::ReadInt(csvRawData, row, column);
  }
  int ParseIntFromString(std::string_view text) const { return csv::ReadIntFromString(text); }
  std::string ParseText(const TextAsset& csvRawData, int row, int column) const {
    return csv::ReadText(csvRawData, row, column);
  }
  std::string ParseLocalizationTextByID(const TextAsset& csvRawData, kestrune::LocalizationTextID ID,
                                        int column) const;
  bool NeedOutline(const TextAsset& csvRawData, kestrune::LocalizationTextID ID) const;
  std::vector<std::string> SeparateString(const TextAsset& csvRawData, int row, int column,
                                          std::string_view separator) const {
    return csv::Separate(csvRawData, row, column, separator);
  }

  // The dialog is any enumeration with member names (the game's Dialogs).
  template <kestrune::hc_kestrune_core::NamedEnum Dialogs>
  std::vector<Message> DialogParse(Dialogs dialog, const TextAsset& rowData, int column) const {
    return csv::Dialog(kestrune::hc_kestrune_core::EnumName(dialog), rowData, column);
  }
  template <kestrune::hc_kestrune_core::NamedEnum Dialogs>
  std::string GetURL(Dialogs dialog, const TextAsset& rowData, int messageNumber, int column) const {
    return csv::Url(kestrune::hc_kestrune_core::EnumName(dialog), rowData, messageNumber, column);
  }
};
