#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "tests/common/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FreshDataDir;
using testing_support::RunProgram;

fs::path BuildFolder() {
  const char* dir = std::getenv("TORBEK_BINARY_DIR");
  return dir ? fs::path(dir) : fs::path(TORBEK_BINARY_DIR);
}

// Installed like a Linux game: the binary, its data, a desktop entry and an icon under the prefix, and
// the installed binary plays on the data installed with it, not on the tree it was built from, and draws
// with the desktop layer installed with it.
TEST(Install, TheInstalledGameRunsOnTheDataInstalledWithIt) {
  fs::path prefix = FreshDataDir("prefix");
  auto install = RunProgram({"cmake", "--install", BuildFolder().string(), "--prefix", prefix.string()},
                            prefix.parent_path() / "install");
  ASSERT_EQ(install.exitCode, 0) << install.rawOutput << install.errors;
  fs::path binary = prefix / "bin" / "torbek";
  ASSERT_TRUE(fs::exists(binary));
  EXPECT_TRUE(fs::exists(prefix / "share" / "torbek" / "assets" / "tables" / "localization.csv"));
  EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "torbek.svg"));
  std::ifstream desktop(prefix / "share" / "applications" / "torbek.desktop");
  std::string entry((std::istreambuf_iterator<char>(desktop)), std::istreambuf_iterator<char>());
  EXPECT_NE(entry.find("\nExec=torbek\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=torbek\n"), std::string::npos) << entry;

  auto version = RunProgram({binary.string(), "--version"}, prefix.parent_path() / "version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(std::regex_match(version.rawOutput, std::regex("torbek [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.rawOutput;

  // A tap income only the installed copy holds shows that the installed game reads that copy.
  std::ofstream(prefix / "share" / "torbek" / "assets" / "data" / "IncomeValuesSO.json")
      << R"({"tapIncome": 37, "passiveIncome": 1})";
  fs::path save = FreshDataDir("installed-save");
  // The picture is drawn by the desktop layer, which the installed game finds in its library folder.
  fs::path picture = prefix.parent_path() / "installed.png";
  std::ofstream(save.string() + ".script") << "run 3\nclick AcceptButton\nrun 6\nstate\nscreenshot "
                                           << picture.string() << "\n";
  auto run = RunProgram({binary.string(), "--headless", "--data-dir", save.string(), "--script",
                         save.string() + ".script"},
                        save);
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;
  const auto* state = run.First("incomePerTap");
  ASSERT_NE(state, nullptr) << run.rawOutput;
  EXPECT_EQ((*state)["incomePerTap"], 37.0);
  EXPECT_NE(run.errors.find("Assets: " + (prefix / "share" / "torbek" / "assets").string()), std::string::npos)
      << run.errors;
  EXPECT_TRUE(fs::exists(picture)) << run.rawOutput;
  EXPECT_FALSE(fs::exists(prefix / "bin" / "torbek-sdl.so")) << "the layer is a library, not a program";

  // Broken data is part of a broken build: the game names the fault and does not start.
  fs::path table = prefix / "share" / "torbek" / "assets" / "tables" / "Camera.csv";
  std::ifstream in(table);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  text.replace(text.find("\n1,44,"), 6, "\n1,abc,");
  std::ofstream(table, std::ios::trunc) << text;
  auto refused = RunProgram({binary.string(), "--headless", "--data-dir", save.string(), "--script",
                             save.string() + ".script"},
                            save);
  EXPECT_EQ(refused.exitCode, 3) << refused.rawOutput;
  EXPECT_NE(refused.errors.find("tables/Camera.csv:3:3: \"abc\" is no readable price"), std::string::npos)
      << refused.errors;
  EXPECT_EQ(refused.First("scene"), nullptr);
}

}  // namespace
