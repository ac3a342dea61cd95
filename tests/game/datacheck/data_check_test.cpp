/*
 * Runs CheckData over the shipped assets and over copies that each have one fault put in, and
 * compares the reported lines. BrokenCopy copies the data folders and passes one file's text
 * through an edit, and AllFaults turns the result of CheckData into one line per fault. Each
 * case's regular expression then has to match one of those lines. The edits search for literal
 * text in the shipped files, so a change to the data can call for a change here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "game/datacheck/DataCheck.h"

namespace {

namespace fs = std::filesystem;
using kestrune::datacheck::CheckData;
using kestrune::datacheck::FormatFault;

// Used as a source only: edits are written to the copies under CopiesFolder().
const fs::path kShipped = fs::path(TORBEK_SOURCE_DIR) / "assets";

// Binary mode keeps line endings and accented letters byte for byte, so the edit is the only
// difference between a copy and the original. A file that cannot be opened reads as empty text,
// which Replace then reports.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// This process's copies, one folder per process so that runs side by side keep apart; gone at exit.
const fs::path& CopiesFolder() {
  // Being a static local, the folder's path is fixed at the first call and its destructor runs at
  // normal exit. The error_code overload is used because an exception thrown from a destructor at
  // that point would end the process.
  static const struct Folder {
    fs::path path = fs::path(testing::TempDir()) / ("data_check_" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

// A copy of the shipped data with one file changed by `edit`.
fs::path BrokenCopy(const std::string& name, const std::string& file,
                    const std::function<std::string(std::string)>& edit) {
  fs::path root = CopiesFolder() / name;
  // A recursive copy without an overwrite option fails on files that already exist, so whatever an
  // earlier copy of this name left has to go first.
  fs::remove_all(root);
  for (const char* folder : {"art", "data", "settings", "tables"}) {
    // Creates the root as well. As the target folder then exists, the copy puts the contents
    // straight into it.
    fs::create_directories(root / folder);
    fs::copy(kShipped / folder, root / folder, fs::copy_options::recursive);
  }
  std::string text = edit(Read(root / file));
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before CheckData reads it.
  std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
  return root;
}

// Changes the first match only. A missing match fails the test here, because the unchanged file
// would otherwise only show up later as a fault that was not reported.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "no \"" << from << "\" to replace";
  else text.replace(at, from.size(), to);
  return text;
}

std::string AllFaults(const fs::path& root) {
  std::string all;
  for (const auto& fault : CheckData(root)) all += FormatFault(fault) + "\n";
  return all;
}

// Comparing the text with "" instead of counting faults makes a failure print every fault.
TEST(DataCheck, TheShippedDataPasses) { EXPECT_EQ(AllFaults(kShipped), ""); }

// Reports have the form file:line:column: fault. The search text "\n1,44," begins with a newline
// so that it matches a row that starts with 1, not one that ends its first cell in 1. That row is
// the table's third line, and its price starts at the third character, hence 3:3. In short_table
// the cut before row 10 leaves levels 0 to 9, reported as 10. A fault with no place in the file,
// such as a dialog without rows, is given as 0:0.
TEST(DataCheck, EachBrokenFileIsNamedWithItsLineAndTheFault) {
  struct Case {
    // Also names the copy's folder, so it has to be usable as a folder name.
    const char* name;
    const char* file;
    std::function<std::string(std::string)> edit;
    const char* expected;  // a regular expression over one reported line
  } cases[] = {
      {"price_word", "tables/Camera.csv", [](std::string t) { return Replace(t, "\n1,44,", "\n1,abc,"); },
       R"(^tables/Camera.csv:3:3: "abc" is no readable price)"},
      {"price_empty", "tables/Camera.csv", [](std::string t) { return Replace(t, "\n1,44,", "\n1,,"); },
       R"(^tables/Camera.csv:3:3: "" is no readable price)"},
      {"price_huge", "tables/Camera.csv", [](std::string t) { return Replace(t, "\n1,44,", "\n1,1e40,"); },
       R"(^tables/Camera.csv:3:3: "1e40" is no readable price)"},
      {"price_negative", "tables/Camera.csv", [](std::string t) { return Replace(t, "\n1,44,", "\n1,-50000,"); },
       R"(^tables/Camera.csv:3:3: a price of -50000, expected more than zero)"},
      {"missing_cell", "tables/Camera.csv", [](std::string t) { return Replace(t, "\n1,44,15,1,0,1,0", "\n1,44,15"); },
       R"(^tables/Camera.csv:3:\d+: missing cell 3 \(tap income\))"},
      {"short_table", "tables/Camera.csv", [](std::string t) { return t.substr(0, t.find("\n10,")); },
       R"(^tables/Camera.csv:\d+:1: the table has 10 price levels, expected at least 25)"},
      {"outside_path", "data/ObjectUpgradeCostSO.json",
       [](std::string t) { return Replace(t, "\"Stand.csv\"", "\"../../etc/passwd\""); },
       R"(^data/ObjectUpgradeCostSO.json:4:\d+: .*leaves the data folder)"},
      {"device_path", "data/ObjectUpgradeCostSO.json",
       [](std::string t) { return Replace(t, "\"Stand.csv\"", "\"/dev/zero\""); },
       R"(^data/ObjectUpgradeCostSO.json:4:\d+: .*absolute path)"},
      {"missing_table", "data/ObjectUpgradeCostSO.json",
       [](std::string t) { return Replace(t, "\"Stand.csv\"", "\"Nope.csv\""); },
       R"(^data/ObjectUpgradeCostSO.json:4:\d+: .*cannot read the table Nope.csv)"},
      {"json_syntax", "data/EconomyDesign.json", [](std::string t) { return Replace(t, "{", "{ oops"); },
       R"(^data/EconomyDesign.json:1:\d+: not valid JSON)"},
      {"unknown_kind", "data/ObjectUpgradeInfoSO.json",
       [](std::string t) { return Replace(t, "\"Light\": {", "\"Lamp\": {"); },
       R"(^data/ObjectUpgradeInfoSO.json:3:\d+: .*"Lamp" is not an upgradable object kind)"},
      {"truncated_localization", "tables/localization.csv",
       [](std::string t) { return t.substr(0, t.size() - 200); },
       R"(^tables/localization.csv:\d+:\d+: (no (Spanish|Portuguese) text|the key \w+ is missing))"},
      {"marker_differs", "tables/localization.csv",
       [](std::string t) { return Replace(t, "#: ¡mejora completada!", "¡mejora completada!"); },
       R"(^tables/localization.csv:80:\d+: the Spanish text of equipment_upgradedText has other markers)"},
      {"missing_art", "data/UpgradeLayout.json",
       [](std::string t) { return Replace(t, "\"prop/camera/1\"", "\"prop/camera/9\""); },
       R"(^data/UpgradeLayout.json:\d+:\d+: the stage picture "prop/camera/9.svg" does not exist)"},
      {"missing_hero_part", "data/TorbekSkeleton.json",
       [](std::string t) { return Replace(t, "\"hero/forest/hat/3/hat\"", "\"hero/forest/hat/3/hats\""); },
       R"(^data/TorbekSkeleton.json:\d+:\d+: the hero's part "hero/forest/hat/3/hats.svg" does not exist)"},
      {"dialog_animation", "tables/dialogs.csv",
       [](std::string t) { return Replace(t, "tutorShopDialog,phone_laugh,", "tutorShopDialog,moonwalk,"); },
       R"(^tables/dialogs.csv:\d+:2: the hero has no animation moonwalk)"},
      {"dialog_language", "tables/dialogs.csv",
       [](std::string t) { return Replace(t, ",Toca la pantalla y mantén el dedo: ¡cada segundo da monedas!,", ",,"); },
       R"(^tables/dialogs.csv:4:6: no Spanish text in tutorStartDialog)"},
      {"dialog_missing", "tables/dialogs.csv",
       [](std::string t) { return Replace(t, "GymLocation_Dialog,", "GymDialog,"); },
       R"(^tables/dialogs.csv:0:0: no rows for GymLocation_Dialog)"},
      {"settings_form", "settings/ads.json", [](std::string t) { return Replace(t, "\"adsTimerOffset\": 60", "\"adsTimerOffset\": \"soon\""); },
       R"(^settings/ads.json:\d+:\d+: .*adsTimerOffset)"},
  };
  for (const Case& c : cases) {
    std::string all = AllFaults(BrokenCopy(c.name, c.file, c.edit));
    // With multiline, ^ matches at the start of each reported line and not just at the start of
    // the whole text.
    std::regex expected(c.expected, std::regex::multiline);
    // A search, not a full match: one edit may cause further faults, and these do not fail the
    // case. The message prints the full report.
    EXPECT_TRUE(std::regex_search(all, expected)) << c.name << " reported:\n" << all;
  }
}

// The edit gives sdkKey a number, which is the wrong type, and moves the old string to a field
// called "was". The old value is thus still in the file while the fault is reported, and the
// report has to name the field without quoting the value.
TEST(DataCheck, SettingsFaultsNameTheFieldNeverTheValue) {
  auto root = BrokenCopy("secret", "settings/ads.json",
                         [](std::string t) { return Replace(t, "\"sdkKey\": \"", "\"sdkKey\": 7, \"was\": \""); });
  std::string all = AllFaults(root);
  EXPECT_NE(all.find("sdkKey"), std::string::npos) << all;
  EXPECT_EQ(all.find("wlhZ6YrE"), std::string::npos) << all;
}

}  // namespace
