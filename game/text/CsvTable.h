#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/text/TextAsset.h"

// One message of a dialog: its text in the requested language and the hero animation it starts.
struct Message {
  std::string message;
  std::string trigger;
};

// The reading rules of the designer tables, on a table's index. Every function answers exactly what
// cutting the whole text into rows and cells at each call would; the index only saves the cutting.
// Texts go to the engine log as the table parser's own messages.
namespace csv {

std::vector<std::string> Rows(const TextAsset& table);
// The cell as stored; empty, with a logged warning, outside the table.
std::string Cell(const TextAsset& table, int row, int column);
float ReadFloat(const TextAsset& table, int row, int column);
double ReadDouble(const TextAsset& table, int row, int column);
int ReadInt(const TextAsset& table, int row, int column);
int ReadIntFromString(std::string_view text);
// The cell with every ';' turned into ','.
std::string ReadText(const TextAsset& table, int row, int column);
// The text at `column` of the first row whose cell 0 is `key`, else of the last row; "Blob" when the
// row is too short.
std::string LocalizedText(const TextAsset& table, std::string_view key, int column);
// Cell 1 of that row reads as the integer 1.
bool NeedOutline(const TextAsset& table, std::string_view key);
std::vector<std::string> Separate(const TextAsset& table, int row, int column, std::string_view separator);
// The messages of the dialog whose head row holds `dialog` in cell 0; empty without one.
std::vector<Message> Dialog(std::string_view dialog, const TextAsset& table, int column);
std::string Url(std::string_view dialog, const TextAsset& table, int messageNumber, int column);

// ';' to ',' in a text read with conversion.
std::string WithCommas(std::string_view text);

}  // namespace csv
