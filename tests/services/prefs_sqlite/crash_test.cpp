#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/services/prefs_sqlite/CrashStream.h"
#include "tests/services/prefs_sqlite/TempDir.h"

extern char** environ;

namespace {

pid_t StartWriter(const std::filesystem::path& dir) {
  std::string program = PREFS_CRASH_WRITER;
  std::string folder = dir.string();
  char* argv[] = {program.data(), folder.data(), nullptr};
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
  return pid;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    answer.clear();
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
          return 0;
        },
        &answer, nullptr);
  }
  sqlite3_close(db);
  return answer;
}

// Writes are committed a frame at a time, in order: a store whose highest number is H must hold, for
// each key, exactly the last number written to that key up to H, in that key's kind, and H ends a frame.
void ExpectAPrefixOfTheStream(const engine::PrefStore& store, long highest) {
  for (long k = 0; k < crash_stream::kKeys; ++k) {
    auto entry = store.Get(crash_stream::Key(k));
    if (highest < k) {
      EXPECT_FALSE(entry.has_value()) << "key " << k << " before its first write";
      continue;
    }
    long expected = highest - ((highest - k) % crash_stream::kKeys);
    ASSERT_TRUE(entry.has_value()) << "key " << k;
    EXPECT_EQ(*entry, crash_stream::Entry(expected)) << "key " << k << ", highest " << highest;
  }
}

TEST(SqlitePrefStoreCrash, KilledWritersLeaveAConsistentStore) {
  prefs_test::TempDir dir;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayMs(0, 120);
  long previousHighest = -1;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t pid = StartWriter(dir.path());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended early with status " << WEXITSTATUS(status);

    std::filesystem::path file = dir.path() / prefs_sqlite::SqlitePrefStore::kFileName;
    if (std::filesystem::exists(file)) {
      EXPECT_EQ(IntegrityCheck(file), "ok");
    }
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir.path());
    ASSERT_NE(opened.store, nullptr) << opened.message;
    long highest = crash_stream::HighestNumber(*opened.store);
    EXPECT_GE(highest, previousHighest) << "a committed write was lost";
    if (highest >= 0) {
      EXPECT_TRUE(crash_stream::EndsFrame(highest)) << "part of a frame landed: " << highest;
    }
    ExpectAPrefixOfTheStream(*opened.store, highest);
    previousHighest = highest;
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  }
  // The writers got far enough for the kills to land among writes, not only during start-up.
  EXPECT_GT(previousHighest, 10 * crash_stream::kKeys);
}

// The lock belongs to the process: a second opener is told who holds the folder, and the folder is
// free again the moment the holder dies, however it dies.
TEST(SqlitePrefStoreCrash, AWriterHoldsTheFolderUntilItIsKilled) {
  prefs_test::TempDir dir;
  pid_t pid = StartWriter(dir.path());
  ASSERT_GT(pid, 0);
  std::filesystem::path lockFile = dir.path() / prefs_sqlite::DataDirLock::kFileName;
  std::string holder;
  for (int i = 0; i < 500 && holder.find(std::to_string(pid)) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(lockFile);
    std::getline(in, holder);
  }
  auto refused = prefs_sqlite::SqlitePrefStore::Open(dir.path());
  EXPECT_EQ(refused.status, prefs_sqlite::SqlitePrefStore::OpenStatus::FolderInUse);
  EXPECT_NE(refused.message.find("(pid " + std::to_string(pid) + ")"), std::string::npos) << refused.message;

  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  auto opened = prefs_sqlite::SqlitePrefStore::Open(dir.path());
  EXPECT_EQ(opened.status, prefs_sqlite::SqlitePrefStore::OpenStatus::Opened) << opened.message;
}

}  // namespace
