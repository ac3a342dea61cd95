/*
 * Makes writing fail under an open or opening SqlitePrefStore and checks that the game's values
 * stay readable, that the problem is reported, and that the backlog is saved once writing works.
 * Failures are set on the store's own connection through StoreConnection, or on the file itself
 * with chattr. What really reached the disk is read through a second connection, apart from what
 * the store answers from memory. A StoreConnection has to exist before the store is opened, since
 * it catches the connection as it opens.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/services/prefs_sqlite/StoreConnection.h"
#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

using prefs_sqlite::SqlitePrefStore;

// Reads through its own read-only connection, so it sees committed rows only. If the file or the
// table cannot be read, the list comes back empty.
std::vector<std::string> KeysOnDisk(const std::filesystem::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      db, "SELECT key FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &keys, nullptr);
  sqlite3_close(db);
  return keys;
}

class SaveFailuresTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / SqlitePrefStore::kFileName; }
  prefs_test::TempDir dir_;
  engine::CapturingLogSink logs_;
};

TEST_F(SaveFailuresTest, WhileTheDiskIsFullOrTheFileReadOnlyPlayIsKeptAndLandsOnceWritingWorks) {
  struct Case {
    const char* what;
    std::function<void(const prefs_test::StoreConnection&)> fail;
    std::function<void(const prefs_test::StoreConnection&)> mend;
    const char* problem;
  };
  // Both failures are settings of one connection: a page limit equal to the present page count
  // refuses growth, and query_only refuses every write. Setting them back mends the store without
  // reopening it.
  const Case cases[] = {
      {"a full disk", [](const auto& c) { c.Fill(); }, [](const auto& c) { c.Free(); }, "the disk is full"},
      {"a read-only file", [](const auto& c) { c.Exec("PRAGMA query_only = 1"); },
       [](const auto& c) { c.Exec("PRAGMA query_only = 0"); }, "the save file cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store and hook of the previous case are gone by now, so the folder can be emptied.
    // Clearing the log lets the count of "Could not save" start from zero for each case.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    logs_.Clear();
    prefs_test::StoreConnection connection(file());
    auto opened = SqlitePrefStore::Open(dir_.path());
    ASSERT_TRUE(opened.store) << opened.message;
    SqlitePrefStore& store = *opened.store;
    ASSERT_NE(connection.db(), nullptr);
    store.SetInt("Scene", 2);
    ASSERT_TRUE(store.Commit());

    c.fail(connection);
    // Enough to need new pages of the file.
    store.SetString("coinsAmount", std::string(200000, '7'));
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(store.SaveProblem(), c.problem);
    store.SetInt("level", 4);
    EXPECT_FALSE(store.Commit()) << "tried again with the next frame";
    EXPECT_EQ(store.GetString("coinsAmount").size(), 200000u) << "the game plays on with what it has";
    EXPECT_EQ(store.GetInt("level"), 4);
    // The store answers with all three values, yet the disk still has only the one committed
    // before the failure.
    EXPECT_EQ(KeysOnDisk(file()), std::vector<std::string>{"Scene"});
    EXPECT_EQ(logs_.Count("Could not save"), 1) << "said once, not every frame";

    c.mend(connection);
    // Nothing is set again after the mend, so this commit has to carry both values left over from
    // the two failed ones.
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(KeysOnDisk(file()), (std::vector<std::string>{"Scene", "coinsAmount", "level"})) << "the backlog lands";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "is saving again"));
  }
}

TEST_F(SaveFailuresTest, AFullDiskFoldsTheLogIntoTheFileSoFreedSpaceCanTakeTheBacklog) {
  prefs_test::StoreConnection connection(file());
  auto store = SqlitePrefStore::Open(dir_.path()).store;
  ASSERT_TRUE(store);
  for (int i = 0; i < 50; ++i) store->SetString("row" + std::to_string(i), std::string(1000, 'x'));
  ASSERT_TRUE(store->Commit());
  std::filesystem::path wal = file().string() + "-wal";
  // The log must hold something here, or the check for size 0 at the end would prove nothing.
  ASSERT_GT(std::filesystem::file_size(wal), 0u);
  connection.Fill();
  store->SetString("coinsAmount", std::string(200000, '7'));
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(std::filesystem::file_size(wal), 0u) << "the log gave its space back";
}

// Marks the file so not even root may write it (chattr +i), for as long as it lives.
class Immutable {
 public:
  explicit Immutable(std::filesystem::path file) : file_(std::move(file)) {
    // Needs a file system that knows the flag and a user allowed to set it. Where chattr fails,
    // set() stays false and the test is skipped, so its error output is dropped.
    set_ = std::system(("chattr +i '" + file_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  // An immutable file cannot be deleted, so the flag has to go before TempDir removes the folder.
  // The test's local object is destroyed before the fixture's dir_, which gives that order.
  ~Immutable() {
    if (set_) std::system(("chattr -i '" + file_.string() + "'").c_str());
  }
  // With a copy, the first of the two to be destroyed would unlock the file under the other.
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool set() const { return set_; }

 private:
  std::filesystem::path file_;
  bool set_ = false;
};

TEST_F(SaveFailuresTest, AtStartAStoreThatCannotBeWrittenIsSaidToBeSoNotDamaged) {
  {
    // This store only creates the save file with a known value; it must be closed before the file
    // is locked and opened again.
    auto store = SqlitePrefStore::Open(dir_.path()).store;
    ASSERT_TRUE(store);
    store->SetString("coinsAmount", "42.0");
  }
  // Held in an optional so that reset() can lift the mark halfway through, while the store stays
  // open.
  std::optional<Immutable> locked;
  locked.emplace(file());
  if (!locked->set()) GTEST_SKIP() << "this file system or user cannot mark a file immutable";
  {
    auto opened = SqlitePrefStore::Open(dir_.path());
    ASSERT_TRUE(opened.store) << opened.message;
    // The problem is known from opening alone, before any commit has been tried.
    EXPECT_EQ(opened.store->SaveProblem(), "the save file cannot be written");
    EXPECT_EQ(opened.store->GetString("coinsAmount"), "42.0");
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "cannot be written (a read-only file)"));
    EXPECT_FALSE(logs_.Contains(engine::LogLevel::Error, "damaged"));
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << "nothing is moved aside";
    }
    opened.store->SetString("coinsAmount", "43.0");
    EXPECT_FALSE(opened.store->Commit());
    locked.reset();
    EXPECT_TRUE(opened.store->Commit()) << "a file that becomes writable takes the backlog";
  }
  // The block above has closed its store, so the folder is free and "43.0" can only come from the
  // disk.
  EXPECT_EQ(SqlitePrefStore::Open(dir_.path()).store->GetString("coinsAmount"), "43.0");
}

}  // namespace
