/*
 * Writes one table cell into a text widget, through the CSVParser instance when there is one and
 * through csv::ReadText otherwise.
 */
#include "game/text/TestSwitch.h"

#include "game/text/CSVParser.h"

namespace kestrune {

void TestSwitch::Start() { ShowColumn(column); }

void TestSwitch::Update() {
  if (isKeyAHeld && isKeyAHeld()) ShowColumn(column + 1);
}

void TestSwitch::ShowColumn(int shownColumn) {
  if (!_textAsset || !_text) return;
  const CSVParser* parser = CSVParser::instance();
  _text->text = parser ? parser->ParseText(*_textAsset, raw, shownColumn) : csv::ReadText(*_textAsset, raw, shownColumn);
}

}  // namespace kestrune
