#include "services/prefs_sqlite/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

using prefs_sqlite::SqlitePrefStore;
using Status = SqlitePrefStore::OpenStatus;

std::unique_ptr<SqlitePrefStore> OpenOrFail(const std::filesystem::path& dir) {
  auto opened = SqlitePrefStore::Open(dir);
  EXPECT_EQ(opened.status, Status::Opened) << opened.message;
  return std::move(opened.store);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) out.push_back(e.path());
  }
  return out;
}

void Exec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqlitePrefStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / SqlitePrefStore::kFileName; }
  prefs_test::TempDir dir_;
  engine::CapturingLogSink logs_;
};

TEST_F(SqlitePrefStoreTest, EveryKindSurvivesAReopen) {
  const std::string injection = "x'); DROP TABLE prefs; --";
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
    store->Set("kind change", 1);
    store->Set("kind change", std::string("now text"));
    store->Set("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = OpenOrFail(dir_.path());
  for (const auto& [k, v] : entries) {
    if (k == "Scene") continue;
    auto got = store->Get(k);
    ASSERT_TRUE(got.has_value()) << k;
    if (std::holds_alternative<float>(v)) {
      ASSERT_TRUE(std::holds_alternative<float>(*got)) << k;
      EXPECT_EQ(std::signbit(std::get<float>(*got)), std::signbit(std::get<float>(v))) << k;
    }
    EXPECT_EQ(*got, v) << k;
  }
  EXPECT_EQ(store->GetInt("Scene"), 4);
  EXPECT_EQ(store->GetString("kind change"), "now text");
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_EQ(store->Keys().size(), entries.size() + 2);
  EXPECT_TRUE(logs_.entries().empty());
}

TEST_F(SqlitePrefStoreTest, DeletionsArePersistedToo) {
  {
    auto store = OpenOrFail(dir_.path());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Delete("a");
    store->Delete("never there");
  }
  {
    auto store = OpenOrFail(dir_.path());
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"b"});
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
    store->SetString("s", "0.0");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1, &s, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 4; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    rows.push_back(row);
  }
  sqlite3_finalize(s);
  std::string mode;
  sqlite3_exec(
      db, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"Scene|int|integer|2", "f|float|real|0.5", "s|string|text|0.0"}));
  EXPECT_EQ(mode, "wal");
}

TEST_F(SqlitePrefStoreTest, ASecondOpenerOfTheFolderIsRefused) {
  auto first = OpenOrFail(dir_.path());
  first->SetInt("Scene", 2);
  auto second = SqlitePrefStore::Open(dir_.path());
  EXPECT_EQ(second.status, Status::FolderInUse);
  EXPECT_EQ(second.store, nullptr);
  EXPECT_NE(second.message.find("Another Torbek process (pid " + std::to_string(getpid()) + ")"), std::string::npos)
      << second.message;
  EXPECT_NE(second.message.find(dir_.path().string()), std::string::npos) << second.message;
  first.reset();
  EXPECT_EQ(OpenOrFail(dir_.path())->GetInt("Scene"), 2);
}

// Each case leaves a damaged store; opening moves it aside intact, says so, and starts empty.
TEST_F(SqlitePrefStoreTest, ADamagedStoreIsMovedAsideAndAFreshOneStarted) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const Case cases[] = {
      {"not a database", [](const auto& f) { WriteFile(f, "Scene=2\ncoinsAmount=10.0\n"); }},
      {"torn pages",
       [](const auto& f) {
         {
           auto store = OpenOrFail(f.parent_path());
           for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'x'));
         }
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 16384u);
         for (std::size_t i = 4096; i < bytes.size() - 4096; i += 97) bytes[i] = static_cast<char>(i * 31);
         WriteFile(f, bytes);
       }},
      {"someone else's table", [](const auto& f) { Exec(f, "CREATE TABLE prefs(name TEXT, score INTEGER)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_test::TempDir dir;
    std::filesystem::path f = dir.path() / SqlitePrefStore::kFileName;
    c.damage(f);
    std::string original = ReadFile(f);
    logs_.Clear();

    auto store = OpenOrFail(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Keys().empty());
    auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, aside[0].string()));
    store->SetInt("Scene", 2);
    store.reset();
    EXPECT_EQ(OpenOrFail(dir.path())->GetInt("Scene"), 2);
    EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
  }
}

TEST_F(SqlitePrefStoreTest, AStoreThatCannotBeOpenedIsReportedAndLeftWhereItIs) {
  std::filesystem::create_directory(file());
  auto opened = SqlitePrefStore::Open(dir_.path());
  EXPECT_EQ(opened.status, Status::Failed);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.message.find(file().string()), std::string::npos) << opened.message;
  EXPECT_TRUE(std::filesystem::is_directory(file()));
  EXPECT_TRUE(MovedAside(dir_.path()).empty());
}

TEST_F(SqlitePrefStoreTest, AWriteThatFailsIsLoggedAndTheGameGoesOn) {
  auto store = OpenOrFail(dir_.path());
  store->SetInt("Scene", 1);
  // Another program holding the write lock makes the store's commit fail after its busy wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Scene", 2);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Could not save \"Scene\""));
  EXPECT_EQ(store->GetInt("Scene"), 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->SetInt("Scene", 3);
  store.reset();
  EXPECT_EQ(OpenOrFail(dir_.path())->GetInt("Scene"), 3);
}

}  // namespace
