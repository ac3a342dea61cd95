/*
 * Checks which data folder is chosen from a flag and two environment values, and what preparing a
 * folder does when it is missing or blocked. ChooseDataDir gets the values as arguments, so the
 * cases need no change to the real environment. Preparing works on real paths inside a TempDir.
 */
#include "services/prefs_sqlite/DataDir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

using prefs_sqlite::ChooseDataDir;

TEST(DataDir, FlagThenXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> flag;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  // A flag is used exactly as given, with no "torbek" added. An empty flag still counts as given
  // and yields no folder, while an empty or relative xdg value is passed over in favour of home.
  const Case cases[] = {
      {"saves/one", "/xdg", "/home/p", "saves/one"},
      {std::nullopt, "/xdg", "/home/p", "/xdg/torbek"},
      {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/torbek"},
      {std::nullopt, "", "/home/p", "/home/p/.local/share/torbek"},
      {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/torbek"},
      {std::nullopt, nullptr, nullptr, std::nullopt},
      {std::string(), "/xdg", "/home/p", std::nullopt},
  };
  for (const Case& c : cases) {
    auto chosen = ChooseDataDir(c.flag, c.xdg, c.home);
    EXPECT_EQ(chosen ? std::optional<std::string>(chosen->string()) : std::nullopt, c.expected)
        << "flag " << c.flag.value_or("(none)") << ", xdg " << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDir, PrepareCreatesTheFolderOrSaysWhyNot) {
  prefs_test::TempDir tmp;
  auto made = prefs_sqlite::PrepareDataDir((tmp.path() / "a" / "b").string());
  EXPECT_TRUE(made.ok()) << made.error;
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "a" / "b"));

  std::ofstream(tmp.path() / "file") << "x";
  auto blocked = prefs_sqlite::PrepareDataDir((tmp.path() / "file").string());
  EXPECT_FALSE(blocked.ok());
  EXPECT_NE(blocked.error.find("file"), std::string::npos) << blocked.error;
}

}  // namespace
