/*
 * Registers the parser as the shared instance and looks up localized rows by the name of their ID.
 */
#include "game/text/CSVParser.h"

#include "game/core/InstanceSlot.h"

CSVParser* CSVParser::instance() { return kestrune::hc_kestrune_core::InstanceSlot<CSVParser>::Get(); }

void CSVParser::OnCreate() { kestrune::hc_kestrune_core::InstanceSlot<CSVParser>::Set(this); }

std::string CSVParser::ParseLocalizationTextByID(const TextAsset& csvRawData, kestrune::LocalizationTextID ID,
                                                 int column) const {
  // The enumerator's name is the key, so renaming a LocalizationTextID member means renaming its
  // table row too.
  return csv::LocalizedText(csvRawData, kestrune::hc_kestrune_core::EnumName(ID), column);
}

bool CSVParser::NeedOutline(const TextAsset& csvRawData, kestrune::LocalizationTextID ID) const {
  return csv::NeedOutline(csvRawData, kestrune::hc_kestrune_core::EnumName(ID));
}
