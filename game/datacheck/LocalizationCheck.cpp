/*
 * Checks the localization table against what the game expects and reports each mismatch as a fault
 * with a line and column. CheckLocalization reads the whole file into lines, stops early if the
 * file or its header is wrong, then walks the rows once and remembers every key it meets. Split
 * cuts rows into cells, and Markers extracts the parts of a text that must survive translation.
 * The keys gathered from the rows are compared at the end with the names of LocalizationTextID, so
 * that step must come after the row loop.
 */
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/core/DataPath.h"
#include "game/core/EnumNames.h"
#include "game/datacheck/Checks.h"
#include "game/text/LocalizationTextID.h"

namespace kestrune::datacheck {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 7> kHeader{"ID", "Outline", "Russian", "English", "Ukrainian", "Spanish",
                                             "Portuguese"};

// Cuts at every comma; quotes have no special meaning, so a comma inside a text starts a new cell.
// A non-empty line gives at least one cell, which is why the caller may read cells[0] once it has
// skipped empty lines.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  // getline yields nothing after a final comma, so the empty last cell is added by hand: "a,b,"
  // gives three cells, not two.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// The parts of a text the game fills in or reads as markup: "#" for a number, {0}, <b>.
std::multiset<std::string> Markers(const std::string& text) {
  // A multiset ignores the order of markers, which translation may change, but keeps how often
  // each occurs.
  std::multiset<std::string> markers;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#') {
      markers.insert("#");
    } else if (text[i] == '{' || text[i] == '<') {
      std::size_t end = text.find(text[i] == '{' ? '}' : '>', i);
      // An opening sign that is never closed counts as plain text.
      if (end == std::string::npos) continue;
      markers.insert(text.substr(i, end - i + 1));
      // Jumping to the closing sign keeps a "#" inside a tag from counting by itself:
      // "<color=#fff>#" gives two markers, the whole tag and one "#".
      i = end;
    }
  }
  return markers;
}

}  // namespace

void CheckLocalization(const fs::path& assets, DataFaults& faults) {
  const std::string relative = "tables/localization.csv";
  auto file = hc_kestrune_core::ResolveDataFile(assets / "tables", "localization.csv");
  if (!file) {
    faults.push_back({relative, 0, 0, file.error + ", expected the localization table"});
    return;
  }
  std::ifstream in(file.path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Binary mode keeps the carriage return of CRLF files; left in place it would become part of
    // the last cell and make the header comparison fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // A UTF-8 byte order mark would otherwise stick to the first header cell, which would then
  // differ from "ID".
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  auto header = lines.empty() ? std::vector<std::string>{} : Split(lines[0]);
  if (header != std::vector<std::string>(kHeader.begin(), kHeader.end())) {
    faults.push_back({relative, 1, 1, "unexpected header, expected ID,Outline,Russian,English,Ukrainian,Spanish,Portuguese"});
    return;
  }
  std::map<std::string, int> lineOfKey;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty()) continue;
    const int line = static_cast<int>(l) + 1;
    auto cells = Split(lines[l]);
    // A repeated key is reported, yet its row still goes through the checks below.
    if (!lineOfKey.emplace(cells[0], line).second) {
      faults.push_back({relative, line, 1, "the key " + cells[0] + " is there twice, expected one row per key"});
    }
    // Columns count bytes from 1. For "Play,x,Text" they run 1, 6, 8: each cell adds its length
    // plus one for the comma.
    int column = 1;
    std::multiset<std::string> english;
    if (cells.size() > 3) english = Markers(cells[3]);
    for (std::size_t c = 0; c < kHeader.size(); ++c) {
      if (c >= cells.size()) {
        // A cell that isn't there has no place of its own, so the fault points just past the end
        // of the line.
        faults.push_back({relative, line, static_cast<int>(lines[l].size()) + 1,
                          "no " + std::string(kHeader[c]) + " text for " + cells[0] + ", expected a cell"});
        continue;
      }
      if (c >= 2 && cells[c].empty()) {
        faults.push_back({relative, line, column,
                          "empty " + std::string(kHeader[c]) + " text for " + cells[0] + ", expected a text"});
      } else if (c >= 2 && c != 3 && Markers(cells[c]) != english) {
        faults.push_back({relative, line, column,
                          "the " + std::string(kHeader[c]) + " text of " + cells[0] +
                              " has other markers (#, {..}, <..>) than the English one, expected the same"});
      }
      column += static_cast<int>(cells[c].size()) + 1;
    }
    if (cells.size() > kHeader.size()) {
      faults.push_back({relative, line, 1, "more cells than languages for " + cells[0] + ", expected 7 (write ';' for a comma)"});
    }
  }
  // Works in one direction: an enum name without a row is a fault, a row without an enum name is
  // not.
  for (std::string_view name : hc_kestrune_core::EnumTraits<LocalizationTextID>::names) {
    if (name != "None" && !lineOfKey.count(std::string(name))) {
      faults.push_back({relative, static_cast<int>(lines.size()), 1,
                        "the key " + std::string(name) + " is missing, expected a row with its five languages"});
    }
  }
}

}  // namespace kestrune::datacheck
