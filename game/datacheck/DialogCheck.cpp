/*
 * Checks the dialog table against the list of dialogs in code and the hero's skeleton. For each
 * dialog it finds the head row, reads the English messages to learn how many there are and which
 * animations they trigger, and then compares the other languages with that count. A missing block
 * or count ends the work on that dialog alone, while a missing table ends the whole check.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/DataPath.h"
#include "game/core/EnumNames.h"
#include "game/datacheck/Checks.h"
#include "game/dialogs/Dialogs.h"
#include "game/text/CsvTable.h"
#include "game/text/TextAsset.h"
#include "services/skeleton/SkeletonData.h"
#include "services/skeleton/SkeletonJson.h"

namespace kestrune::datacheck {
namespace fs = std::filesystem;

namespace {

// In the order of the table's text columns: the entry at index i belongs to column i + 2.
constexpr const char* kLanguages[] = {"Russian", "English", "Ukrainian", "Spanish", "Portuguese"};

// The line of the dialog's head row, 1-based; 0 when the table has none.
int HeadLine(const TextAsset& table, std::string_view dialog) {
  const TableIndex& index = table.index();
  auto it = index.firstRowByKey.find(dialog);
  // The index counts rows from 0, so 1 is added, which also leaves 0 free to mean "not found".
  return it == index.firstRowByKey.end() ? 0 : static_cast<int>(it->second) + 1;
}

}  // namespace

// Every dialog that speaks has its block, each message a text in all five languages and an
// animation the hero has; the subscribers signal has no text.
void CheckDialogs(const fs::path& assets, DataFaults& faults) {
  const std::string relative = "tables/dialogs.csv";
  auto file = hc_kestrune_core::ResolveDataFile(assets / "tables", "dialogs.csv");
  if (!file) {
    faults.push_back({relative, 0, 0, file.error + ", expected the dialog table"});
    return;
  }
  std::ifstream in(file.path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  TextAsset table(text.str(), relative);
  skeleton::SkeletonDataResult hero = skeleton::LoadSkeletonData(assets / "data" / "TorbekSkeleton.json");

  using Names = hc_kestrune_core::EnumNames<Dialogs>;
  for (std::size_t i = 0; i < Names::Count(); ++i) {
    const Dialogs dialog = Names::ValueAt(i);
    if (dialog == Dialogs::SubscribersFull) continue;
    const std::string name(hc_kestrune_core::EnumName(dialog));
    const int head = HeadLine(table, name);
    if (head == 0) {
      faults.push_back({relative, 0, 0, "no rows for " + name + ", expected a block that starts with its name"});
      continue;
    }
    // Column 3 is English; its list sets the number of messages expected of every language.
    std::vector<Message> english = csv::Dialog(name, table, 3);
    if (english.empty()) {
      faults.push_back({relative, head + 1, 1, "no message count for " + name + ", expected the number of its rows"});
      continue;
    }
    for (std::size_t m = 0; m < english.size(); ++m) {
      const int line = head + static_cast<int>(m);
      // Without a loaded skeleton there is nothing to compare with; CheckLoaders reports that
      // failure from the same file.
      if (hero.data && !hero.data->FindAnimation(english[m].trigger)) {
        faults.push_back({relative, line, 2, "the hero has no animation " + english[m].trigger + ", expected one of his"});
      }
      for (int column = 2; column <= 6; ++column) {
        std::vector<Message> messages = csv::Dialog(name, table, column);
        // A language can yield fewer messages than English, so the size is tested before the
        // element is read.
        if (m >= messages.size() || messages[m].message.empty()) {
          // Cells are counted from 0 here and from 1 in the fault: Spanish is column 5 and is
          // reported as 6.
          faults.push_back({relative, line, column + 1,
                            "no " + std::string(kLanguages[column - 2]) + " text in " + name + ", expected a message"});
        }
      }
    }
  }
}

}  // namespace kestrune::datacheck
