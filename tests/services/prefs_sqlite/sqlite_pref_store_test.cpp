/*
 * Exercises SqlitePrefStore against real files in a temporary folder, checking results through the
 * store, through a separate sqlite3 connection and as raw bytes. The usual path is to open, write,
 * destroy the store so its pending changes reach the file, then open again and read. A folder
 * admits one open store at a time, so an earlier store has to be gone before the next opens.
 * Captured log lines count as results too: a sound store is expected to stay silent, while a
 * damaged, foreign or blocked one has to say what happened.
 */
#include "services/prefs_sqlite/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "services/prefs_sqlite/StoreFile.h"
#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

using prefs_sqlite::SqlitePrefStore;
using Status = SqlitePrefStore::OpenStatus;

// A failed open is recorded without stopping the test, because gtest's fatal assertions only work
// in functions returning void. The caller then receives whatever store came back, which is null
// after a refusal.
std::unique_ptr<SqlitePrefStore> OpenOrFail(const std::filesystem::path& dir) {
  auto opened = SqlitePrefStore::Open(dir);
  EXPECT_EQ(opened.status, Status::Opened) << opened.message;
  return std::move(opened.store);
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes exact for later comparison. A file that cannot be opened reads as
  // an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
  // the file closed before the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Matches by prefix alone, so a journal moved along with its database would be listed as a
// separate entry. The order is whatever the directory iterator gives.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.starts_with("prefs.sqlite3.corrupt-") || name.starts_with("prefs.sqlite3.foreign-")) {
      out.push_back(e.path());
    }
  }
  return out;
}

// Runs SQL on a connection of its own, creating the file when there is none. The ASSERT returns
// from this helper only, and the EXPECT lets the handle be closed even when the SQL fails.
void Exec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqlitePrefStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / SqlitePrefStore::kFileName; }
  // Declared in the fixture, so it outlives the stores that are local to a test body.
  prefs_test::TempDir dir_;
  // Lives as long as the fixture, so it also catches lines a store logs while it is being
  // destroyed.
  engine::CapturingLogSink logs_;
};

TEST_F(SqlitePrefStoreTest, EveryKindSurvivesAReopen) {
  // Pasted into a quoted SQL literal, this would end the literal and drop the table. It serves
  // below as both key and value, so a clean round trip shows that both are handled as data.
  const std::string injection = "x'); DROP TABLE prefs; --";
  // Values at the edges of each kind: the smallest int, a denormal, infinity, a signed zero, empty
  // text, an empty key. The binary entry passes its length, 3, because a plain C string would stop
  // at the embedded zero byte.
  const std::vector<std::pair<std::string, engine::PrefValue>> entries = {
      {"Scene", 3},
      {"min", std::numeric_limits<int>::min()},
      {"coins", 1234.5f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"big", std::numeric_limits<float>::infinity()},
      {"negativeZero", -0.0f},
      {"Date", std::string("12/22/2026 23:15:00")},
      {"empty", std::string()},
      {"binary", std::string("a\0b", 3)},
      {"json", std::string(R"({"Pear":true,"q":"\u00e9"})")},
      {injection, std::string(injection)},
      {"", std::string("an empty key is a key too")},
  };
  {
    auto store = OpenOrFail(dir_.path());
    for (const auto& [k, v] : entries) store->Set(k, v);
    store->Set("Scene", 4);  // overwritten
    // The same key changes from int to text, so the replacement has to update the kind along with
    // the value.
    store->Set("kind change", 1);
    store->Set("kind change", std::string("now text"));
    // Kept out of the table because NaN is unequal to itself, so the loop's equality check would
    // fail even after a perfect round trip.
    store->Set("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = OpenOrFail(dir_.path());
  for (const auto& [k, v] : entries) {
    // The table still says 3 for this key, but 4 was written over it; it is checked on its own
    // after the loop.
    if (k == "Scene") continue;
    auto got = store->Get(k);
    ASSERT_TRUE(got.has_value()) << k;
    if (std::holds_alternative<float>(v)) {
      ASSERT_TRUE(std::holds_alternative<float>(*got)) << k;
      // -0.0f compares equal to 0.0f, so only the sign bit can show that the minus was lost.
      EXPECT_EQ(std::signbit(std::get<float>(*got)), std::signbit(std::get<float>(v))) << k;
    }
    EXPECT_EQ(*got, v) << k;
  }
  EXPECT_EQ(store->GetInt("Scene"), 4);
  EXPECT_EQ(store->GetString("kind change"), "now text");
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  // The 12 table entries plus "kind change" and "nan" make 14 keys; the overwrites add none.
  EXPECT_EQ(store->Keys().size(), entries.size() + 2);
  EXPECT_TRUE(logs_.entries().empty());
}

TEST_F(SqlitePrefStoreTest, DeletionsArePersistedToo) {
  {
    auto store = OpenOrFail(dir_.path());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Delete("a");
    // Deleting a key that does not exist must do no harm to the other changes in the same batch.
    store->Delete("never there");
  }
  {
    auto store = OpenOrFail(dir_.path());
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"b"});
    // The order counts: the clearing takes "b" away, and "c", written after it, has to survive
    // although both are saved together.
    store->DeleteAll();
    store->SetInt("c", 3);
  }
  EXPECT_EQ(OpenOrFail(dir_.path())->Keys(), std::vector<std::string>{"c"});
}

TEST_F(SqlitePrefStoreTest, TheSchemaCanBeReadWithPlainSql) {
  {
    auto store = OpenOrFail(dir_.path());
    store->SetInt("Scene", 2);
    store->SetFloat("f", 0.5f);
    // Text that looks like a number. A column with numeric affinity would turn it into 0, so the
    // expected row "s|string|text|0.0" shows that the value column leaves text alone.
    store->SetString("s", "0.0");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // typeof(value) reports how SQLite really stored each value. The default ordering compares
  // bytes, which puts "Scene" ahead of the lowercase keys.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1, &s, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 4; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    rows.push_back(row);
  }
  sqlite3_finalize(s);
  // The store skips the kind's check for its own writes; the file still holds it for everyone else.
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('x', 'blob', 1)", nullptr, nullptr, nullptr) & 0xff,
            SQLITE_CONSTRAINT);
  std::string header;
  sqlite3_exec(
      db, "SELECT journal_mode || ' ' || application_id FROM pragma_journal_mode, pragma_application_id",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0];
        // A nonzero return would make sqlite3_exec abort the query.
        return 0;
      },
      &header, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"Scene|int|integer|2", "f|float|real|0.5", "s|string|text|0.0"}));
  // WAL mode is recorded in the database file, which is why this plain connection sees it without
  // having asked for it.
  EXPECT_EQ(header, "wal " + std::to_string(prefs_sqlite::store_file::kApplicationId));
}

TEST_F(SqlitePrefStoreTest, ASecondOpenerOfTheFolderIsRefused) {
  auto first = OpenOrFail(dir_.path());
  first->SetInt("Scene", 2);
  // Calls Open directly because a refusal is the expected result, which OpenOrFail would record as
  // a failure.
  auto second = SqlitePrefStore::Open(dir_.path());
  EXPECT_EQ(second.status, Status::FolderInUse);
  EXPECT_EQ(second.store, nullptr);
  // Both openers live in this process, so the pid of the holder named in the message is the test's
  // own.
  EXPECT_NE(second.message.find("Another Torbek process (pid " + std::to_string(getpid()) + ")"), std::string::npos)
      << second.message;
  EXPECT_NE(second.message.find(dir_.path().string()), std::string::npos) << second.message;
  // Destroying the first store releases the folder, and the open that follows succeeds.
  first.reset();
  EXPECT_EQ(OpenOrFail(dir_.path())->GetInt("Scene"), 2);
}

// SQL that stamps a database with the store's application id, built from the store's own constant
// so the two cannot drift apart.
const std::string kOurMark = "PRAGMA application_id=" + std::to_string(prefs_sqlite::store_file::kApplicationId);

// The store file and its WAL, by suffix, as bytes. (A rollback journal is SQLite's to replay or drop.)
std::map<std::string, std::string> StoreFiles(const std::filesystem::path& base) {
  // A file that is absent gets no entry, so comparing two of these maps also compares which files
  // exist.
  std::map<std::string, std::string> files;
  for (const char* suffix : {"", "-wal"}) {
    std::filesystem::path p = base.string() + suffix;
    if (std::filesystem::exists(p)) files[suffix] = ReadFile(p);
  }
  return files;
}

// Each case leaves a file the store cannot use; opening moves it aside untouched, with its journals,
// says why, and starts empty.
TEST_F(SqlitePrefStoreTest, AnUnusableFileIsMovedAsideUntouchedAndAFreshStoreStarted) {
  struct Case {
    const char* name;
    const char* label;    // in the moved file's name
    const char* logText;  // in the error line
    // Builds the unusable file at the path it is given, before the store is opened there.
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"not a database", "corrupt", "is damaged",
       [](const auto& f) { WriteFile(f, "Scene=2\ncoinsAmount=10.0\n"); }},
      {"not a database, with a journal", "corrupt", "is damaged",
       [](const auto& f) {
         WriteFile(f, std::string(4096, '\x7f'));
         WriteFile(f.string() + "-journal", "journal bytes");
       }},
      {"another program's database with the WAL of a killed writer", "foreign", "is not a Torbek preference store",
       [](const auto& f) {
         // Built under another name, because the WAL has to be copied while its writer is still
         // connected: closing the last connection normally checkpoints the WAL and deletes it.
         std::filesystem::path live = f.string() + ".live";
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores(n); INSERT INTO scores VALUES(1)",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         // Nothing has checkpointed yet, so the scores table and its row are still in the WAL. The
         // copy therefore needs both files to be the complete database.
         std::filesystem::copy_file(live, f);
         std::filesystem::copy_file(live.string() + "-wal", f.string() + "-wal");
         sqlite3_close(db);
         // The live name starts with "prefs.sqlite3." as well, so a leftover would be counted
         // among the files moved aside.
         std::filesystem::remove(live);
       }},
      {"our mark with another table layout", "corrupt", "is damaged",
       [](const auto& f) { Exec(f, (kOurMark + "; CREATE TABLE prefs(k TEXT, v TEXT)").c_str()); }},
      {"someone else's table", "foreign", "is not a Torbek preference store",
       [](const auto& f) { Exec(f, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('a', 1)"); }},
      {"another program's tables beside ours", "foreign", "is not a Torbek preference store",
       [](const auto& f) {
         // The prefs columns carry our names, but there is no mark and a second table sits beside
         // it, so the whole file counts as foreign. With our table alone, an unmarked file is
         // kept, as a later test shows.
         Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); CREATE TABLE scores(n INTEGER)");
       }},
      {"another program's mark", "foreign", "is not a Torbek preference store",
       [](const auto& f) { Exec(f, "PRAGMA application_id=42; CREATE TABLE t(x)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so files moved aside by one case are not counted in the next.
    prefs_test::TempDir dir;
    std::filesystem::path f = dir.path() / SqlitePrefStore::kFileName;
    c.make(f);
    // Taken before the open, as the reference for the claim that the file is moved without a
    // changed byte.
    auto original = StoreFiles(f);
    // Without this, an error line from an earlier case could satisfy the log checks of this one.
    logs_.Clear();

    auto store = OpenOrFail(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Keys().empty());
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      std::string name = e.path().filename().string();
      // Journals are moved under the new name plus their own suffix. Skipping them leaves one
      // entry for each database.
      if (name.starts_with("prefs.sqlite3.") && !name.ends_with("-wal") && !name.ends_with("-journal")) {
        aside.push_back(e.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].filename().string().starts_with(std::string("prefs.sqlite3.") + c.label + "-"))
        << aside[0];
    // Compared as a whole: a failure message with the raw pages would be unreadable.
    auto moved = StoreFiles(aside[0]);
    EXPECT_TRUE(moved == original) << "moved " << moved.size() << " files, had " << original.size();
    // Names the file that differs. Indexing the map with a missing suffix yields an empty string,
    // so a file that was not moved shows up as changed too.
    for (const auto& [suffix, bytes] : original) {
      EXPECT_TRUE(moved[suffix] == bytes) << "file" << suffix << " changed";
    }
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, c.logText));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, aside[0].string()));
    store->SetInt("Scene", 2);
    // The folder must be released before the next line opens it again.
    store.reset();
    EXPECT_EQ(OpenOrFail(dir.path())->GetInt("Scene"), 2);
    // SQLite pairs a rollback journal with a database by name, so one left behind would be taken
    // for the new store's journal.
    EXPECT_FALSE(std::filesystem::exists(f.string() + "-journal"));
  }
}

// A damaged store keeps what can still be read; the damaged file stays aside as it was.
TEST_F(SqlitePrefStoreTest, ADamagedStoreKeepsEveryRowThatCanStillBeRead) {
  {
    auto store = OpenOrFail(dir_.path());
    for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    store->SetInt("Scene", 3);
  }
  // The store has closed, and closing the last connection moves the WAL's content into the main
  // file, so this one file holds all 2001 entries.
  std::string bytes = ReadFile(file());
  ASSERT_GT(bytes.size(), 16384u);
  // A few pages in the middle of the table torn; the rest of the file as it was.
  for (std::size_t i = 16384; i < 16384 + 3 * 4096; i += 97) bytes[i] = static_cast<char>(i * 31);
  // The loop above overwrote every 97th byte from 16384 up to 28671, 127 bytes across three
  // 4096-byte stretches. The start of the file, with the header and the schema, is untouched.
  WriteFile(file(), bytes);

  auto store = OpenOrFail(dir_.path());
  std::size_t kept = store->Keys().size();
  EXPECT_GT(kept, 1500u) << "most rows survive a few torn pages";
  // 2001 entries were written, 2000 keys and "Scene", so at least one has to be lost. Otherwise
  // the damage would have missed the rows and the test would prove nothing.
  EXPECT_LT(kept, 2001u);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "kept the " + std::to_string(kept) + " entries"));
  ASSERT_EQ(MovedAside(dir_.path()).size(), 1u);
  EXPECT_EQ(ReadFile(MovedAside(dir_.path())[0]), bytes) << "the damaged file is kept as it was";
  store->SetInt("after", 1);
  store.reset();
  auto again = OpenOrFail(dir_.path());
  // The salvaged rows plus "after". A second round of salvage or moving aside would show here as a
  // different count.
  EXPECT_EQ(again->Keys().size(), kept + 1) << "the salvaged store is sound and ours";
}

// Backups rotate beside the store; one that cannot be read at all is replaced by the newest.
TEST_F(SqlitePrefStoreTest, AStoreWithNothingReadableIsReplacedByTheNewestGoodBackup) {
  {
    auto store = OpenOrFail(dir_.path());
    store->SetString("coinsAmount", "500.0");
    // The write above has not been committed, yet 500.0 is what gets restored further down, so the
    // backup has to take in pending changes.
    store->BackUp();
    store->SetString("coinsAmount", "900.0");
    store->BackUp();  // within a minute of the last one: none taken
    ASSERT_TRUE(store->Commit());
  }
  EXPECT_TRUE(std::filesystem::exists(file().string() + ".backup-1"));
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".backup-2"));
  EXPECT_TRUE(OpenOrFail(dir_.path())->StartNotice().empty()) << "a sound store says nothing";
  WriteFile(file(), std::string(8192, '\x5a'));
  // Pages left in a WAL could still supply data; with it gone, the backup is the only source.
  // Removing a file that does not exist is not an error here.
  std::filesystem::remove(file().string() + "-wal");

  auto store = OpenOrFail(dir_.path());
  // 500.0 and not 900.0: the second BackUp came too soon to take a copy, so the newest backup
  // predates the later write.
  EXPECT_EQ(store->GetString("coinsAmount"), "500.0");
  EXPECT_NE(store->StartNotice().find("backup"), std::string::npos) << store->StartNotice();
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "restored the backup"));
  store.reset();
  // The same damage again, now with no backup to fall back on, leads to an empty store.
  std::filesystem::remove(file().string() + ".backup-1");
  WriteFile(file(), std::string(8192, '\x5a'));
  std::filesystem::remove(file().string() + "-wal");
  auto fresh = OpenOrFail(dir_.path());
  EXPECT_TRUE(fresh->Keys().empty()) << "no backup: a fresh start";
  EXPECT_NE(fresh->StartNotice().find("new game"), std::string::npos);
}

// A store written before the file carried the game's mark is still the player's save.
TEST_F(SqlitePrefStoreTest, AnUnmarkedStoreWithOurTableIsKept) {
  // No application id is set, so only the table's layout, and its being the sole table, can
  // identify the file.
  Exec(file(),
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
       "INSERT INTO prefs VALUES('Scene', 'int', 3), ('coinsAmount', 'string', '12.5')");
  auto store = OpenOrFail(dir_.path());
  EXPECT_EQ(store->GetInt("Scene"), 3);
  EXPECT_EQ(store->GetString("coinsAmount"), "12.5");
  EXPECT_TRUE(logs_.entries().empty());
}

TEST_F(SqlitePrefStoreTest, AStoreThatCannotBeOpenedIsReportedAndLeftWhereItIs) {
  // A directory under the store's file name makes the open itself fail, which says nothing about
  // damaged content.
  std::filesystem::create_directory(file());
  auto opened = SqlitePrefStore::Open(dir_.path());
  EXPECT_EQ(opened.status, Status::Failed);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.message.find(file().string()), std::string::npos) << opened.message;
  EXPECT_TRUE(std::filesystem::is_directory(file()));
  // Moving aside is for files found corrupt or foreign; a path that cannot be opened stays in
  // place.
  EXPECT_TRUE(MovedAside(dir_.path()).empty());
}

// Another program holding the write lock makes the store's commits fail after its busy wait.
class WriteBlocker {
 public:
  explicit WriteBlocker(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. In WAL mode readers can carry on meanwhile.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteBlocker() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  // A copy would roll back and close the same handle a second time.
  WriteBlocker(const WriteBlocker&) = delete;
  WriteBlocker& operator=(const WriteBlocker&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// What the file holds, read past the store: "key=value" in key order.
std::vector<std::string> RowsOnDisk(const std::filesystem::path& file) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  // Read-only, so looking cannot alter the file. The connection sees committed rows, not what the
  // store still holds in memory.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      db, "SELECT key || '=' || value FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

TEST_F(SqlitePrefStoreTest, ChangesAreReadAtOnceAndReachTheFileTogetherAtTheCommit) {
  auto store = OpenOrFail(dir_.path());
  store->SetInt("Scene", 1);
  store->SetString("coinsAmount", "5.0");
  store->SetInt("gone", 1);
  EXPECT_EQ(store->GetString("coinsAmount"), "5.0") << "reads see the frame's own writes";
  EXPECT_TRUE(RowsOnDisk(file()).empty());
  // Pending changes are counted by key: three keys, nothing on disk yet.
  EXPECT_EQ(store->pendingCount(), 3u);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(RowsOnDisk(file()), (std::vector<std::string>{"Scene=1", "coinsAmount=5.0", "gone=1"}));
  store->SetInt("Scene", 2);
  store->Delete("gone");
  store->SetInt("Scene", 3);
  // "Scene" was written twice and "gone" deleted once, which makes two keys. The deletion counts
  // as a change to save.
  EXPECT_EQ(store->pendingCount(), 2u) << "a key written twice is saved once";
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(RowsOnDisk(file()), (std::vector<std::string>{"Scene=3", "coinsAmount=5.0"}));
  EXPECT_TRUE(store->Commit()) << "nothing to do";
}

TEST_F(SqlitePrefStoreTest, ACommitThatFailsKeepsItsChangesAndSaysWhyUntilOneSucceeds) {
  auto store = OpenOrFail(dir_.path());
  store->SetInt("Scene", 1);
  store->SetInt("gone", 1);
  ASSERT_TRUE(store->Commit());
  {
    WriteBlocker blocker(file());
    store->SetInt("Scene", 2);
    store->SetString("coinsAmount", "5.0");
    EXPECT_FALSE(store->Commit());
    // Changes made between failed commits join those already waiting.
    store->Delete("gone");
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->SaveProblem(), "another program is using the save");
  }
  // Three commits failed while the lock was held, but only the first is logged.
  EXPECT_EQ(logs_.Count("Could not save"), 1) << "one line, not one per frame";
  EXPECT_EQ(store->GetInt("Scene"), 2);
  EXPECT_EQ(RowsOnDisk(file()), (std::vector<std::string>{"Scene=1", "gone=1"})) << "nothing of a failed frame lands";

  // The next commit carries the whole backlog along with this change: both writes, the deletion of
  // "gone" and "level".
  store->SetInt("level", 4);
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->SaveProblem(), "");
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "is saving again"));
  EXPECT_EQ(RowsOnDisk(file()), (std::vector<std::string>{"Scene=2", "coinsAmount=5.0", "level=4"}));

  {
    WriteBlocker blocker(file());
    store->DeleteAll();
    store->SetInt("fresh", 1);
    EXPECT_FALSE(store->Commit());
  }
  // The lock is free again, so the commit made on closing can save the clearing and then "fresh".
  store.reset();
  EXPECT_EQ(OpenOrFail(dir_.path())->Keys(), std::vector<std::string>{"fresh"}) << "the clearing waited too";
}

TEST_F(SqlitePrefStoreTest, ChangesStillUnsavedAtCloseAreReported) {
  auto store = OpenOrFail(dir_.path());
  store->SetInt("Scene", 1);
  ASSERT_TRUE(store->Commit());
  {
    WriteBlocker blocker(file());
    store->SetInt("Scene", 2);
    // Closing while the lock is still held makes the last save fail, so the change to 2 is lost
    // and the file keeps 1.
    store.reset();
  }
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "closes with 1 unsaved changes"));
  EXPECT_EQ(OpenOrFail(dir_.path())->GetInt("Scene"), 1);
}

}  // namespace
