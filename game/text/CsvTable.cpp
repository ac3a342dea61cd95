/*
 * Answers lookups in a designer table from the rows and cells that its index has already cut. A
 * cell is reached either by row and column number through CellView, which logs a miss, or by a key
 * in cell 0 through FindRow, which falls back to the last row. The number readers hand the cell to
 * the TableNumbers parsers and turn a failure into a logged zero. Inside, cells travel as views
 * into the table's data; results leave as owned copies.
 */
#include "game/text/CsvTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/text/TableNumbers.h"

namespace csv {
namespace {

using Cells = std::vector<std::string_view>;

// The sign is tested before the cast, because -1 as a size_t would be a huge row number. The
// pointer refers into the index and is good only as long as the index is.
const Cells* RowAt(const TableIndex& index, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= index.rows.size()) return nullptr;
  return &index.rows[static_cast<std::size_t>(row)];
}

// Callers are expected to stay inside the table; a cell outside it reads as empty.
std::string_view CellView(const TextAsset& table, int row, int column) {
  const Cells* cells = RowAt(table.index(), row);
  if (cells == nullptr || column < 0 || static_cast<std::size_t>(column) >= cells->size()) {
    engine::log::Warning("Table cell out of range: row " + std::to_string(row) + ", column " +
                         std::to_string(column));
    return {};
  }
  return (*cells)[static_cast<std::size_t>(column)];
}

// An unknown key gives the last row, so in a table of 10 rows it gives 9. The index must hold at
// least one row.
std::size_t FindRow(const TableIndex& index, std::string_view key) {
  auto it = index.firstRowByKey.find(key);
  return it == index.firstRowByKey.end() ? index.rows.size() - 1 : it->second;
}

// The quiet counterpart of CellView for a row already at hand: a short row reads as empty without
// a range warning.
std::string_view CellOrEmpty(const Cells& cells, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) return {};
  return cells[static_cast<std::size_t>(column)];
}

}  // namespace

std::string WithCommas(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), ';', ',');
  return out;
}

std::vector<std::string> Rows(const TextAsset& table) {
  const std::string& text = table.text();
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  // What follows the last line break is a row too, even when empty: "a\nb\n" gives "a", "b" and
  // "", and an empty text gives one empty row.
  rows.push_back(text.substr(start));
  return rows;
}

std::string Cell(const TextAsset& table, int row, int column) { return std::string(CellView(table, row, column)); }

// A result of 0 can be a stored zero or a cell that did not parse; only the log tells them apart.
float ReadFloat(const TextAsset& table, int row, int column) {
  if (auto value = ParseTableFloat(CellView(table, row, column))) return *value;
  engine::log::Warning("Can't pars float, wrong text");
  return 0.0f;
}

double ReadDouble(const TextAsset& table, int row, int column) {
  if (auto value = ParseTableDouble(CellView(table, row, column))) return *value;
  engine::log::Warning("Can't pars float, wrong text");
  return 0.0;
}

int ReadInt(const TextAsset& table, int row, int column) {
  std::string_view cell = CellView(table, row, column);
  if (auto value = ParseTableInt(cell)) return *value;
  engine::log::Warning("Can't pars int, wrong text");
  // The cell's own text follows as a second message, which shows what was in the table.
  engine::log::Warning(cell);
  return 0;
}

int ReadIntFromString(std::string_view text) {
  if (auto value = ParseTableInt(text)) return *value;
  engine::log::Warning("Can't pars int, wrong text");
  return 0;
}

std::string ReadText(const TextAsset& table, int row, int column) { return WithCommas(CellView(table, row, column)); }

std::string LocalizedText(const TextAsset& table, std::string_view key, int column) {
  const TableIndex& index = table.index();
  const Cells& cells = index.rows[FindRow(index, key)];
  // A row of 4 cells answers columns 0 to 3; column 4 or -1 ends in the warning and "Blob".
  if (column >= 0 && cells.size() > static_cast<std::size_t>(column)) {
    return std::string(cells[static_cast<std::size_t>(column)]);
  }
  engine::log::Warning("out of range, value lenght = " + std::to_string(cells.size()));
  return "Blob";
}

bool NeedOutline(const TextAsset& table, std::string_view key) {
  const TableIndex& index = table.index();
  // Any number but 1 means no outline, and so does a cell that does not parse, since that reads as
  // 0.
  return ReadIntFromString(CellOrEmpty(index.rows[FindRow(index, key)], 1)) == 1;
}

std::vector<std::string> Separate(const TextAsset& table, int row, int column, std::string_view separator) {
  std::string_view cell = CellView(table, row, column);
  std::vector<std::string> pieces;
  // An empty separator is found at every position without moving start forward, so the loop below
  // would never end.
  if (separator.empty()) {
    pieces.emplace_back(cell);
    return pieces;
  }
  std::size_t start = 0;
  for (std::size_t end; (end = cell.find(separator, start)) != std::string_view::npos;
       start = end + separator.size()) {
    pieces.emplace_back(cell.substr(start, end - start));
  }
  // The rest after the last separator is kept even when empty: "a--b--" cut at "--" gives "a", "b"
  // and "".
  pieces.emplace_back(cell.substr(start));
  return pieces;
}

std::vector<Message> Dialog(std::string_view dialog, const TextAsset& table, int column) {
  const TableIndex& index = table.index();
  // Searched directly and not with FindRow, whose last row would pass for a dialog that does not
  // exist.
  auto head = index.firstRowByKey.find(dialog);
  if (head == index.firstRowByKey.end()) return {};
  std::size_t h = head->second;
  // The message count stands in cell 0 of the row after the head, yet the messages start at the
  // head itself. With the head in row 10 and "3" in row 11, rows 10, 11 and 12 are read. A head in
  // the table's last row has no count and gives no messages.
  int count = h + 1 < index.rows.size() ? ReadIntFromString(index.rows[h + 1][0]) : 0;
  std::vector<Message> messages;
  // A count that runs past the end of the table stops at its last row.
  for (std::size_t r = h; count > 0 && r < index.rows.size() && r < h + static_cast<std::size_t>(count); ++r) {
    const Cells& cells = index.rows[r];
    messages.push_back(Message{WithCommas(CellOrEmpty(cells, column)), WithCommas(CellOrEmpty(cells, 1))});
  }
  return messages;
}

std::string Url(std::string_view dialog, const TextAsset& table, int messageNumber, int column) {
  const TableIndex& index = table.index();
  std::size_t head = FindRow(index, dialog);
  // messageNumber counts from the head row, which is 0.
  std::string url = Cell(table, static_cast<int>(head) + messageNumber, column);
  if (url.size() == 1) {
    engine::log::Info("Message don't have URL");
  } else {
    engine::log::Info("Get URL:" + url + ".");
  }
  return url;
}

}  // namespace csv
