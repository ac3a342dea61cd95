#pragma once
#include <filesystem>
#include <chrono>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/PrefStore.h"
#include "services/prefs_sqlite/DataDirLock.h"

struct sqlite3;

namespace prefs_sqlite {

namespace store_file {
struct Statements;
}

// The preference store on disk: one SQLite database in the data folder (schema in README.md), in
// WAL mode. Reads come from a copy in memory loaded at open; changes go to that copy at once and to
// the file in one transaction per Commit (the world commits at the end of every frame). The store
// holds the data folder's lock while it lives.
//
// A commit that fails (disk full, read-only file, database locked) is never thrown: the copy in
// memory stays authoritative, the changes wait for the next commit, SaveProblem() says why, and the
// failure and the recovery are each logged once. A full disk also gets its WAL checkpointed, so the
// space the log held can take the backlog. The store commits once more when it closes.
class SqlitePrefStore final : public engine::PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Normal: each commit survives a crash or a kill of the game; the last ones may be lost with power.
  // Full: each commit also reaches the disk before Set returns (an fsync per write).
  enum class Durability { Normal, Full };

  enum class OpenStatus { Opened, FolderInUse, Failed };
  struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::unique_ptr<SqlitePrefStore> store;  // present when Opened
    std::string message;                     // for the player when not
  };
  // A file that is damaged (not a database, or failing its integrity check) or another program's
  // database is moved aside with the time in its name, an error is logged, and a fresh store starts.
  static OpenResult Open(const std::filesystem::path& dataDir, Durability durability = Durability::Normal);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  void Set(std::string_view key, engine::PrefValue value) override;
  std::optional<engine::PrefValue> Get(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;
  bool Commit() override;
  std::string SaveProblem() const override { return problem_; }
  // Backups: eight rotating copies beside the store, at each scene load and every ten minutes of
  // play, at most one a minute. A store damaged beyond salvage is replaced by the newest good one.
  void BackUp() override;
  bool BackUpNow() override;
  std::string StartNotice() const override { return notice_; }

  const std::filesystem::path& path() const { return path_; }
  // Changes not yet in the file.
  std::size_t pendingCount() const { return pending_.size() + (clearPending_ ? 1 : 0); }

 private:
  SqlitePrefStore(DataDirLock lock, std::filesystem::path path, sqlite3* db,
                  std::unique_ptr<store_file::Statements> statements);
  void LoadAll();
  // Writes the entry as it is in memory (deletes the row of an absent key); the SQLite result code.
  int Write(std::string_view key);
  // The pending changes inside one transaction; the SQLite result code of the first failure.
  int WritePending();
  void CommitFailed(int code);
  // A connection SQLite could only open for reading stays so; once the file can be written it is
  // opened again, at most every few seconds.
  void ReopenIfWritable();
  void LogFailure(std::string_view what) const;

  DataDirLock lock_;
  std::filesystem::path path_;
  sqlite3* db_;
  std::unique_ptr<store_file::Statements> statements_;
  std::map<std::string, engine::PrefValue, std::less<>> entries_;
  std::set<std::string, std::less<>> pending_;
  bool clearPending_ = false;
  std::string problem_;
  std::string failure_;  // SQLite's message for the last failed commit
  std::string notice_;
  std::optional<std::chrono::steady_clock::time_point> lastBackup_;
  bool fullSync_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastReopen_;
};

}  // namespace prefs_sqlite
