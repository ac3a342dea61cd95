#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void SetCoins(const std::filesystem::path& dir, const std::string& coins) {
  auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
  ASSERT_NE(opened.store, nullptr) << opened.message;
  opened.store->Set("coinsAmount", coins);
}

// The Settings buttons of the real game: export writes the code beside the save, import brings the
// game back to it, and a file that holds no code changes nothing.
TEST(SaveTransferRun, TheSettingsButtonsExportAndImportTheWholeSave) {
  auto dir = FreshDataDir("save-transfer");
  {
    // Settings is what this is about; the greeting would hold the first clicks.
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    testing_support::WriteFinishedTutorial(*opened.store);
  }
  auto exported = RunGame(dir, "click AcceptButton\nrun 6\nclick SettingsButton\nrun 1\nclick ExportSaveButton\n"
                               "run 1\ninspect SaveStatus\nquit\n",
                          {"--culture", "en-US"});
  ASSERT_EQ(exported.exitCode, 0) << exported.rawOutput << exported.errors;
  ASSERT_NE(exported.First("text"), nullptr) << exported.rawOutput;
  EXPECT_EQ((*exported.First("text"))["text"], "Save code copied to the clipboard and to torbek-save.txt");
  std::string code = ReadAll(dir / "torbek-save.txt");
  EXPECT_EQ(code.rfind("TORBEK-SAVE-1:", 0), 0u) << code;

  SetCoins(dir, "5000000.0");
  // The clipboard of that run is gone with it: the code comes from the file.
  auto imported = RunGame(dir, "run 6\nstate\nclick SettingsButton\nrun 1\nclick ImportSaveButton\nrun 7\nstate\n",
                          {"--culture", "en-US"});
  ASSERT_EQ(imported.exitCode, 0) << imported.rawOutput << imported.errors;
  auto states = imported.All("scene");
  ASSERT_EQ(states.size(), 2u) << imported.rawOutput;
  EXPECT_GE((*states[0])["coins"].get<double>(), 5000000.0);
  EXPECT_EQ((*states[1])["scene"], 2) << "the game started over in the saved location";
  EXPECT_LT((*states[1])["coins"].get<double>(), 1000.0) << "the exported balance, not the later one";

  std::ofstream(dir / "torbek-save.txt") << "my notes";
  SetCoins(dir, "777.0");
  auto refused = RunGame(dir, "run 6\nclick SettingsButton\nrun 1\nclick ImportSaveButton\nrun 1\n"
                              "inspect SaveStatus\nstate\n",
                         {"--culture", "en-US"});
  ASSERT_EQ(refused.exitCode, 0) << refused.rawOutput << refused.errors;
  ASSERT_NE(refused.First("text"), nullptr) << refused.rawOutput;
  EXPECT_EQ((*refused.First("text"))["text"], "This is not a Torbek save code; nothing was changed");
  EXPECT_GE((*refused.First("scene"))["coins"].get<double>(), 777.0);
}

}  // namespace
