/*
 * Checks which file names may be opened as game data. SetUp lays out a folder with plain files,
 * links that stay inside or lead out, and an oversized file, and the test resolves names against
 * its tables subfolder. A refusal is matched by part of its error text, so a name turned down for
 * the wrong reason fails too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/DataPath.h"

namespace {

namespace fs = std::filesystem;
using kestrune::hc_kestrune_core::kMaxDataFileBytes;
using kestrune::hc_kestrune_core::ResolveDataFile;

class DataPathTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / "data_path_test";
    // Clears what an earlier run left, since creating a link fails when its name is already taken.
    fs::remove_all(root_);
    fs::create_directories(root_ / "tables" / "sub");
    std::ofstream(root_ / "tables" / "Camera.csv") << "1,2\n";
    std::ofstream(root_ / "tables" / "sub" / "Deep.csv") << "1\n";
    std::ofstream(root_ / "outside.csv") << "secret\n";
    fs::create_symlink(root_ / "outside.csv", root_ / "tables" / "LinkOut.csv");
    fs::create_symlink("/dev/zero", root_ / "tables" / "Zero.csv");
    fs::create_symlink(root_ / "tables" / "Camera.csv", root_ / "tables" / "LinkIn.csv");
    // Creates an empty file, because resizing needs one that exists.
    std::ofstream(root_ / "tables" / "Huge.csv").close();
    // One byte over the limit is the smallest size to be refused. Resizing sets the length without
    // the test writing that much data.
    fs::resize_file(root_ / "tables" / "Huge.csv", kMaxDataFileBytes + 1);
  }
  fs::path root_;
};

TEST_F(DataPathTest, OnlyRegularFilesInsideTheFolderResolve) {
  // Any step upwards is refused, even in sub/../Camera.csv, which would end inside the folder.
  // Links are judged by their target, so LinkIn.csv resolves and LinkOut.csv does not.
  struct Case {
    std::string name;
    bool resolves;
    const char* why;
  } cases[] = {
      {"Camera.csv", true, ""},
      {"sub/Deep.csv", true, ""},
      {"LinkIn.csv", true, ""},
      {"", false, "expected a file name"},
      {"/etc/passwd", false, "absolute"},
      {"../../etc/passwd", false, "leaves the data folder"},
      {"sub/../Camera.csv", false, "leaves the data folder"},
      {"LinkOut.csv", false, "outside the data folder"},
      {"Zero.csv", false, "outside the data folder"},
      {"sub", false, "not a regular file"},
      {"Missing.csv", false, "does not exist"},
      {"Huge.csv", false, "larger than"},
  };
  for (const Case& c : cases) {
    auto resolved = ResolveDataFile(root_ / "tables", c.name);
    EXPECT_EQ(bool(resolved), c.resolves) << c.name << ": " << resolved.error;
    if (!c.resolves) {
      EXPECT_NE(resolved.error.find(c.why), std::string::npos) << c.name << ": " << resolved.error;
    }
  }
}

TEST(DataPath, DevicesAreNotDataFiles) {
  // The check returns an error text, and an empty one would mean that the file was accepted.
  EXPECT_FALSE(kestrune::hc_kestrune_core::CheckDataFile("/dev/zero").empty());
}

}  // namespace
