/*
 * Checks the price tables that data/ObjectUpgradeCostSO.json points to, and the stage pictures
 * named in the upgrade layout. CheckCostTables first gathers each object's level limits and which
 * objects reset, because together they decide how many rows a table must have. It then resolves
 * each entry's CSV file, splits it into lines and cells, and hands them to CheckTable, which tests
 * the row count and the cells of the configured columns. Faults are appended to the caller's list,
 * and the work goes on with the next cell, picture or table.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/DataPath.h"
#include "game/core/EnumNames.h"
#include "game/datacheck/Checks.h"
#include "game/datacheck/TextPosition.h"
#include "game/text/TableNumbers.h"
#include "game/upgrades/UpgradeData.h"

namespace kestrune::datacheck {
namespace fs = std::filesystem;

namespace {

// Far above any price the game's tables reach, far below where a double stops counting coins.
constexpr double kMaxTableNumber = 1e30;

// Ties a key of the cost entry, whose value is a 0-based cell number, to the words used in fault
// messages and to the lower bound its numbers must keep.
struct Column {
  const char* field;
  const char* meaning;
  bool positive;  // prices must be above zero; gains may be zero
};

constexpr Column kColumns[] = {
    {"priceColumn", "price", true},
    {"amountSubscribersColumn", "subscribers", false},
    {"tapIncomeColumn", "tap income", false},
    {"passiveIncomeColumn", "passive income", false},
    {"tapIncomeColumnVisual", "shown tap income", false},
    {"passiveIncomeColumnVisual", "shown passive income", false},
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Files are read in binary, so a Windows line end leaves its carriage return here; left in
    // place it would stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Blank lines at the end are gone by now and do not count as price levels, while those in the
  // middle stay, so that an index plus one is still the line number in the file.
  return lines;
}

// The cells of a line with the 1-based column each starts at.
std::vector<std::pair<std::string, int>> Cells(const std::string& line) {
  std::vector<std::pair<std::string, int>> cells;
  std::size_t start = 0;
  while (true) {
    // Splits at every comma, with no regard for quotes. "a,,b" gives "a" at column 1, an empty
    // cell at 3 and "b" at 4; an empty line gives one empty cell.
    std::size_t end = line.find(',', start);
    cells.emplace_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start),
                       static_cast<int>(start) + 1);
    if (end == std::string::npos) return cells;
    start = end + 1;
  }
}

// The most price levels an object can be asked for: its highest limit in any location.
int LevelsReached(const upgrade_object::ObjectUpgradeInfoSO& info, bool resetting) {
  int most = std::max({info.LevelMaxFirstLocation, info.LevelMaxSecondLocation, info.LevelMaxThirdLocation,
                       info.LevelMaxFourthLocation});
  if (resetting) {
    // An object that resets can also be asked for levels up to these two limits, so its table must
    // cover them as well.
    most = std::max({most, info.LevelMaxForResetingObjects,
                     upgrade_object::ObjectUpgradeInfoSO::kResetingLimitInFourthLocation});
  }
  return most;
}

void CheckTable(const std::string& relative, const std::vector<std::string>& lines, const nlohmann::json& entry,
                int levelsNeeded, DataFaults& faults) {
  int offset = entry.value("offset", 0);
  // The first offset lines are not price levels: 12 lines with an offset of 2 leave 10 levels. An
  // offset beyond the end makes this negative, which the message shows as 0.
  int rows = static_cast<int>(lines.size()) - offset;
  // A need of 0 means the object's limits are not known, and the length is then not judged.
  if (levelsNeeded > 0 && rows < levelsNeeded) {
    faults.push_back({relative, static_cast<int>(lines.size()), 1,
                      "the table has " + std::to_string(std::max(rows, 0)) + " price levels, expected at least " +
                          std::to_string(levelsNeeded) + " (the object's highest level limit)"});
  }
  // The cell each column reads, looked up once rather than on every line of the table.
  std::optional<int> columnAt[std::size(kColumns)];
  for (std::size_t c = 0; c < std::size(kColumns); ++c) {
    auto field = entry.find(kColumns[c].field);
    // A column that the entry leaves out, or gives as something other than an integer, stays empty
    // and is skipped in every row.
    if (field != entry.end() && field->is_number_integer()) columnAt[c] = field->get<int>();
  }
  // A negative offset would index before the first line, hence the lower bound of 0.
  for (int row = std::max(offset, 0); row < static_cast<int>(lines.size()); ++row) {
    auto cells = Cells(lines[row]);
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
      const Column& column = kColumns[c];
      if (!columnAt[c]) continue;
      int at = *columnAt[c];
      if (at < 0 || at >= static_cast<int>(cells.size())) {
        // Nothing stands where the cell should be, so the fault points just past the end of the
        // line.
        faults.push_back({relative, row + 1, static_cast<int>(lines[row].size()) + 1,
                          std::string("missing cell ") + std::to_string(at) + " (" + column.meaning +
                              "), expected a number"});
        continue;
      }
      const auto& [cell, col] = cells[at];
      auto value = ParseTableDouble(cell);
      // The finite test comes on top of the limit because a NaN compares false with everything and
      // would pass the size test.
      if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxTableNumber) {
        faults.push_back({relative, row + 1, col,
                          "\"" + cell + "\" is no readable " + column.meaning + ", expected a number up to 1e30"});
      } else if (column.positive ? *value <= 0 : *value < 0) {
        faults.push_back({relative, row + 1, col,
                          std::string("a ") + column.meaning + " of " + cell + ", expected " +
                              (column.positive ? "more than zero" : "zero or more")});
      }
    }
  }
}

// Every stage picture the layout names is an SVG file under art/.
void CheckStagePictures(const fs::path& assets, const UpgradeLayoutData& layout, DataFaults& faults) {
  std::ifstream in(assets / "data" / "UpgradeLayout.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::set<std::string> named;
  for (const auto& [location, panels] : layout.locations) {
    for (const auto& pictures : panels.pictures) {
      for (const std::string& stage : pictures.stages) {
        // Several panels may share a picture; each name is looked up once, so a missing file gives
        // one fault.
        if (!named.insert(stage).second) continue;
        auto file = hc_kestrune_core::ResolveDataFile(assets / "art", stage + ".svg");
        if (file) continue;
        // The layout has already been parsed into structures without positions, so the place is
        // found by searching the raw text for the quoted name. The first occurrence is taken.
        std::size_t at = text.str().find("\"" + stage + "\"");
        TextPosition where = at == std::string::npos ? TextPosition{} : PositionOf(text.str(), at);
        faults.push_back({"data/UpgradeLayout.json", where.line, where.column,
                          "the stage picture " + file.error + " under art/, expected an SVG file there"});
      }
    }
  }
}

}  // namespace

void CheckCostTables(const fs::path& assets, DataFaults& faults) {
  const fs::path costFile = assets / "data" / "ObjectUpgradeCostSO.json";
  std::ifstream in(costFile, std::ios::binary);
  std::ostringstream costText;
  costText << in.rdbuf();
  // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
  // so ends the check below.
  nlohmann::json costs = nlohmann::json::parse(costText.str(), nullptr, false);
  if (!costs.is_object()) return;  // the syntax check has named it

  std::map<UpgradeObjectType, upgrade_object::ObjectUpgradeInfoSO> infos;
  // If this load fails the map stays empty: the tables are still read cell by cell, just without a
  // required length.
  if (auto loaded = LoadObjectUpgradeInfos(assets / "data" / "ObjectUpgradeInfoSO.json")) infos = *loaded.value;
  std::set<UpgradeObjectType> resetting;
  if (auto layout = LoadUpgradeLayout(assets / "data" / "UpgradeLayout.json")) {
    CheckStagePictures(assets, *layout.value, faults);
    for (const auto& [location, panels] : layout.value->locations) {
      for (const auto* panel : {&panels.home, &panels.camera, &panels.clothes}) {
        for (const auto& item : *panel) {
          // One resetting item in any location or panel is enough to raise the need for its whole
          // type.
          if (item.isReseting) resetting.insert(item.type);
        }
      }
    }
  }

  for (auto it = costs.begin(); it != costs.end(); ++it) {
    // Entries without a file path as a string have no table to open and are passed over.
    if (!it.value().is_object() || !it.value().contains("filePath") || !it.value()["filePath"].is_string()) continue;
    std::string name = it.value()["filePath"].get<std::string>();
    auto table = hc_kestrune_core::ResolveDataFile(assets / "tables", name);
    if (!table) {
      TextPosition at = PositionOfField(costText.str(), it.key() + ".filePath");
      faults.push_back({"data/ObjectUpgradeCostSO.json", at.line, at.column, it.key() + ".filePath: " + table.error});
      continue;
    }
    std::ifstream file(table.path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    int needed = 0;
    // The entry's key must be the name of an upgrade object for its limits to be found; otherwise
    // the need stays 0.
    if (auto type = hc_kestrune_core::EnumNames<UpgradeObjectType>::Parse(it.key())) {
      if (auto info = infos.find(*type); info != infos.end()) {
        needed = LevelsReached(info->second, resetting.count(*type) > 0);
      }
    }
    CheckTable(Relative(assets, table.path), Lines(text.str()), it.value(), needed, faults);
  }
}

}  // namespace kestrune::datacheck
