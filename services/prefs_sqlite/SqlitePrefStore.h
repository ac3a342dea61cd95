#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/PrefStore.h"
#include "services/prefs_sqlite/DataDirLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace prefs_sqlite {

struct PrefStatements;

// The preference store on disk: one SQLite database in the data folder (schema in README.md), in
// WAL mode, every write committed before Set returns. Reads come from a copy in memory loaded at
// open. The store holds the data folder's lock while it lives. Database errors after opening are
// logged and never thrown; the copy in memory stays authoritative for the rest of the run.
class SqlitePrefStore final : public engine::PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Full: each commit reaches the disk before Set returns (safe against power loss).
  // Normal: each commit survives a crash of the game; the last ones may be lost with power.
  enum class Durability { Full, Normal };

  enum class OpenStatus { Opened, FolderInUse, Failed };
  struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::unique_ptr<SqlitePrefStore> store;  // present when Opened
    std::string message;                     // for the player when not
  };
  // A file that is not a database, or fails its integrity check, is moved aside with the time in its
  // name and a fresh store is started.
  static OpenResult Open(const std::filesystem::path& dataDir, Durability durability = Durability::Full);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  void Set(std::string_view key, engine::PrefValue value) override;
  std::optional<engine::PrefValue> Get(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;

  const std::filesystem::path& path() const { return path_; }

 private:
  SqlitePrefStore(DataDirLock lock, std::filesystem::path path, sqlite3* db, std::unique_ptr<PrefStatements> statements);
  void LoadAll();
  static bool Step(sqlite3_stmt* statement);
  void LogFailure(std::string_view what) const;

  DataDirLock lock_;
  std::filesystem::path path_;
  sqlite3* db_;
  std::unique_ptr<PrefStatements> statements_;
  std::map<std::string, engine::PrefValue, std::less<>> entries_;
};

}  // namespace prefs_sqlite
