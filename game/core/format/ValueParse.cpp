/*
 * Looks up per-level numbers in a table, with the level plus the offset as the row. Reads go
 * through the shared parser when there is one and otherwise straight to the csv functions, so no
 * parser has to exist first. Without a table, a read logs a warning and returns 0.
 */
#include "game/core/format/ValueParse.h"

#include "engine/core/Log.h"
#include "game/text/CSVParser.h"

namespace kestrune {
namespace {

bool HasTable(const std::shared_ptr<const TextAsset>& table) {
  if (table) return true;
  engine::log::Warning("ValueParse has no table");
  return false;
}

}  // namespace

float ValueParse::ReturnCost(int level) const {
  if (!HasTable(filePath)) return 0.0f;
  // With an offset of 2, level 3 reads row 5.
  if (const CSVParser* parser = CSVParser::instance()) return parser->ParseFloat(*filePath, level + offset, priceColumn);
  return csv::ReadFloat(*filePath, level + offset, priceColumn);
}

int ValueParse::ReturnSubscribers(int level) const { return ReadInt(level, amountSubscribersColumn); }
int ValueParse::ReturnTapIncome(int level) const { return ReadInt(level, tapIncomeColumn); }
int ValueParse::ReturnPassiveIncome(int level) const { return ReadInt(level, passiveIncomeColumn); }

int ValueParse::ReadInt(int level, int column) const {
  if (!HasTable(filePath)) return 0;
  if (const CSVParser* parser = CSVParser::instance()) return parser->ParseInt(*filePath, level + offset, column);
  return csv::ReadInt(*filePath, level + offset, column);
}

}  // namespace kestrune
