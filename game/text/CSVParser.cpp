#include "game/text/CSVParser.h"

#include "game/text/InstanceSlot.h"

namespace {

InstanceSlot<CSVParser>& Slot() {
  static InstanceSlot<CSVParser> slot;
  return slot;
}

}  // namespace

CSVParser* CSVParser::instance() { return Slot().get(); }

void CSVParser::OnCreate() { Slot().Set(this); }

std::string CSVParser::ParseLocalizationTextByID(const TextAsset& csvRawData, kestrune::LocalizationTextID ID,
                                                 int column) const {
  return csv::LocalizedText(csvRawData, kestrune::hc_kestrune_core::EnumName(ID), column);
}

bool CSVParser::NeedOutline(const TextAsset& csvRawData, kestrune::LocalizationTextID ID) const {
  return csv::NeedOutline(csvRawData, kestrune::hc_kestrune_core::EnumName(ID));
}
