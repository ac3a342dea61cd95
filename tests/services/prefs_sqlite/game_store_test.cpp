/*
 * Opens the game's save through OpenForGame the way a start of the game does, and checks the
 * status, exit code and message that come back. The first test holds one store open while a second
 * open of the same folder is tried, then releases it and opens again. The other test feeds in
 * folders that cannot be made.
 */
#include "services/prefs_sqlite/GameStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

using prefs_sqlite::GameStore;
using prefs_sqlite::OpenForGame;

TEST(GameStore, OpensTheSaveInTheChosenFolderAndRefusesASecondGame) {
  prefs_test::TempDir tmp;
  std::string folder = (tmp.path() / "saves" / "torbek").string();
  GameStore first = OpenForGame(folder);
  ASSERT_EQ(first.status, GameStore::Status::Opened) << first.message;
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_EQ(first.dataDir, folder);
  ASSERT_NE(first.store, nullptr);
  EXPECT_EQ(first.store->path(), first.dataDir / prefs_sqlite::SqlitePrefStore::kFileName);
  first.store->SetInt("Scene", 2);

  GameStore second = OpenForGame(folder);
  EXPECT_EQ(second.status, GameStore::Status::FolderInUse);
  EXPECT_EQ(second.exitCode(), 3);
  EXPECT_EQ(second.store, nullptr);
  EXPECT_NE(second.message.find("Another Torbek process"), std::string::npos) << second.message;

  // Destroying the store frees the folder for the next open. No Commit was called, so the value 2
  // read below also shows that closing saves what is pending.
  first.store.reset();
  GameStore again = OpenForGame(folder);
  ASSERT_NE(again.store, nullptr) << again.message;
  EXPECT_EQ(again.store->GetInt("Scene"), 2);
}

TEST(GameStore, AFolderThatCannotBeUsedIsReported) {
  prefs_test::TempDir tmp;
  std::ofstream(tmp.path() / "plain file") << "x";
  struct Case {
    const char* name;
    std::string flag;
  };
  // The last case fails one level higher: "saves" cannot be created because its parent is a plain
  // file.
  const Case cases[] = {
      {"empty flag", ""},
      {"a file in the way", (tmp.path() / "plain file").string()},
      {"a file as a parent", (tmp.path() / "plain file" / "saves").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameStore opened = OpenForGame(c.flag);
    EXPECT_EQ(opened.status, GameStore::Status::Failed);
    EXPECT_EQ(opened.exitCode(), 2);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.message.empty());
  }
}

}  // namespace
