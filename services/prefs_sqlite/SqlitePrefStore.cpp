/*
 * Keeps preferences in a map in memory and carries changes over to an SQLite file. Opening takes
 * the folder lock, opens or rescues the file and loads its rows into `entries_`. Set and Delete
 * change the map and note just the key in `pending_`; DeleteAll sets `clearPending_` instead.
 * Commit writes what those two describe in one transaction and forgets them only on success, so a
 * failed commit is repeated by the next one. A non-empty `problem_` marks the time in between and
 * switches on reopening, a zero lock timeout and the recovery message.
 */
#include "services/prefs_sqlite/SqlitePrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "services/prefs_sqlite/Salvage.h"
#include "services/prefs_sqlite/StoreFile.h"

namespace prefs_sqlite {

namespace {

using store_file::Problem;

// The text must be fetched before its byte count, since fetching may convert the value. The view
// points into SQLite's memory and ends with the next step or reset, so callers copy what they
// keep.
std::string_view ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string_view();
}

float ColumnFloat(sqlite3_stmt* s, int column) {
  // SQLite keeps a NaN as NULL.
  if (sqlite3_column_type(s, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  // Converting a double beyond the float range is undefined in C++, so 1e39 (the largest float is
  // about 3.4e38) becomes infinity explicitly.
  double v = sqlite3_column_double(s, column);
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    return std::signbit(v) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

// Runs a statement that returns no rows and leaves it ready for reuse. Clearing the bindings
// matters because they point at the caller's strings, which may be gone by the next use.
int Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Waiting longer for a writer outside the game (a player's sqlite3 shell) would freeze the frame.
constexpr int kWriteBusyTimeoutMs = 200;

constexpr auto kBackupEvery = std::chrono::minutes(10);
constexpr auto kBackupAtMostEvery = std::chrono::minutes(1);

// The local time a file was last written, for the player.
std::string FileTime(const std::filesystem::path& file) {
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return "an earlier run";
  // The file clock may count from another epoch, so the file's age is carried over: written five
  // minutes before the file clock's now means five minutes before the system clock's now.
  auto system = std::chrono::system_clock::now() +
                std::chrono::duration_cast<std::chrono::system_clock::duration>(written - std::filesystem::file_time_type::clock::now());
  std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
  return buffer;
}

// What the player is told while progress is not being saved.
std::string ProblemText(int code) {
  // The low byte is the primary result code, so extended codes share a text:
  // SQLITE_READONLY_DBMOVED is 1032, and 1032 & 0xff is 8, SQLITE_READONLY.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the save file cannot be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the save";
    default:
      return std::string("the save cannot be written (") + sqlite3_errstr(code) + ")";
  }
}

}  // namespace

SqlitePrefStore::OpenResult SqlitePrefStore::Open(const std::filesystem::path& dataDir, Durability durability) {
  // The lock comes before any look at the file, as the steps below may move or replace it, which
  // must not happen under another running game.
  DataDirLock::Result locked = DataDirLock::Acquire(dataDir);
  if (!locked.lock) {
    return {locked.status == DataDirLock::Status::InUse ? OpenStatus::FolderInUse : OpenStatus::Failed, nullptr,
            std::move(locked.message)};
  }
  std::filesystem::path path = dataDir / kFileName;
  auto sync = durability == Durability::Full ? store_file::Sync::Full : store_file::Sync::Normal;
  store_file::Opened opened;
  std::string notice;
  store_file::OpenError error = store_file::Open(path, sync, opened);
  if (error.problem == Problem::Damaged || error.problem == Problem::Foreign) {
    bool damaged = error.problem == Problem::Damaged;
    std::string what = damaged ? "The preference store " + path.string() + " is damaged"
                               : "The file " + path.string() + " is not a Torbek preference store";
    std::string moveError;
    auto aside = store_file::MoveAside(path, damaged ? "corrupt" : "foreign", moveError);
    if (!aside) return {OpenStatus::Failed, nullptr, what + " (" + error.reason + ") and " + moveError};
    // Most of a damaged store is usually still readable; only a file with nothing readable starts
    // from a backup or afresh.
    std::vector<salvage::Row> rows = damaged ? salvage::ReadableRows(*aside) : std::vector<salvage::Row>{};
    std::optional<std::filesystem::path> backup;
    if (damaged && rows.empty()) backup = salvage::NewestGoodBackup(path);
    std::error_code ec;
    // A failed copy clears `backup`, so the messages below report a fresh start and not a restored
    // backup.
    if (backup && !std::filesystem::copy_file(*backup, path, std::filesystem::copy_options::overwrite_existing, ec)) {
      backup.reset();
    }
    if (!rows.empty()) {
      engine::log::Error(what + " (" + error.reason + "); moved it to " + aside->string() + " and kept the " +
                         std::to_string(rows.size()) + " entries that could still be read");
    } else if (backup) {
      engine::log::Error(what + " (" + error.reason + ") and nothing in it could be read; moved it to " +
                         aside->string() + " and restored the backup " + backup->string());
      notice = "The save was damaged; the backup from " + FileTime(*backup) + " was restored and later progress is lost";
    } else {
      engine::log::Error(what + " (" + error.reason + "); moved it to " + aside->string() + " and started a fresh one");
      if (damaged) notice = "The save was damaged beyond repair and a new game was started";
    }
    // Opens whatever is at the path now: the restored backup, or nothing, which starts an empty
    // store. Salvaged rows go in before LoadAll runs, so they reach memory like ordinary entries.
    error = store_file::Open(path, sync, opened);
    if (error.problem == Problem::None && !rows.empty() && !salvage::WriteRows(opened.db, rows)) {
      engine::log::Error("Could not write the salvaged entries into " + path.string() + ": " + sqlite3_errmsg(opened.db));
    }
  }
  if (error.problem != Problem::None) {
    // A folder or file without write access fails the first look at the file too; say what it is.
    if (access(dataDir.c_str(), W_OK) != 0 || (std::filesystem::exists(path) && access(path.c_str(), W_OK) != 0)) {
      return {OpenStatus::Failed, nullptr,
              "The preference store " + path.string() + " cannot be written: the file or its folder is read-only"};
    }
    return {OpenStatus::Failed, nullptr, "Cannot open the preference store " + path.string() + ": " + error.reason};
  }
  // The constructor is private, out of reach for std::make_unique. `path` is moved from here, so
  // the lines below use `path_`.
  std::unique_ptr<SqlitePrefStore> store(
      new SqlitePrefStore(std::move(*locked.lock), std::move(path), opened.db, std::move(opened.statements)));
  store->LoadAll();
  store->notice_ = std::move(notice);
  store->fullSync_ = durability == Durability::Full;
  // A file SQLite could only open for reading: the game plays on, saying from the start that
  // nothing is saved.
  if (sqlite3_db_readonly(store->db_, "main") == 1) {
    // Setting the problem now makes the first Commit with changes try to reopen the file. A commit
    // that then fails as read-only gives the same text and is not logged again.
    store->problem_ = ProblemText(SQLITE_READONLY);
    engine::log::Error("The preference store " + store->path_.string() +
                       " cannot be written (a read-only file); progress will not be saved until it can");
  }
  return {OpenStatus::Opened, std::move(store), {}};
}

SqlitePrefStore::SqlitePrefStore(DataDirLock lock, std::filesystem::path path, sqlite3* db,
                                 std::unique_ptr<store_file::Statements> statements)
    : lock_(std::move(lock)), path_(std::move(path)), db_(db), statements_(std::move(statements)) {
  sqlite3_busy_timeout(db_, kWriteBusyTimeoutMs);
}

SqlitePrefStore::~SqlitePrefStore() {
  if (!Commit()) {
    engine::log::Error("The preference store " + path_.string() + " closes with " + std::to_string(pendingCount()) +
                       " unsaved changes: " + problem_);
  }
  // sqlite3_close refuses a connection that still has prepared statements, so they go first.
  // `lock_` is a member and is released after this body, when the database is closed.
  statements_.reset();
  sqlite3_close(db_);
}

// Fills the map without marking anything pending. A row with an integer outside int, such as
// 3000000000, is skipped but stays in the file until its key is set or deleted or the store is
// cleared. If reading fails midway, the entries read so far are kept.
void SqlitePrefStore::LoadAll() {
  sqlite3_stmt* s = statements_->selectAll;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key(ColumnText(s, 0));
    std::string_view kind = ColumnText(s, 1);
    if (kind == "int") {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        engine::log::Warning("Preference \"" + key + "\" holds an integer out of range; ignored");
        continue;
      }
      entries_.insert_or_assign(std::move(key), static_cast<int>(v));
    } else if (kind == "float") {
      entries_.insert_or_assign(std::move(key), ColumnFloat(s, 2));
    } else {
      entries_.insert_or_assign(std::move(key), std::string(ColumnText(s, 2)));
    }
  }
  if (rc != SQLITE_DONE) LogFailure("read the entries");
  sqlite3_reset(s);
}

// Looks at the present state, not at the calls that led to it: a key set and then deleted before
// the commit is absent from the map and becomes one DELETE.
int SqlitePrefStore::Write(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    sqlite3_stmt* s = statements_->remove;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(s);
  }
  sqlite3_stmt* s = statements_->upsert;
  // SQLITE_STATIC makes SQLite use the bytes in place without a copy. That holds because the key
  // and the value stay unchanged until Step has run the statement and cleared its bindings.
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const engine::PrefValue& value = it->second;
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC);
    // A float widens to double exactly, so ColumnFloat gets the same number back.
    sqlite3_bind_double(s, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, "string", 6, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return Step(s);
}

int SqlitePrefStore::WritePending() {
  if (int rc = Step(statements_->begin); rc != SQLITE_OK) {
    failure_ = sqlite3_errmsg(db_);
    return rc;
  }
  // The clearing must come first, because `pending_` then holds just the keys touched after it.
  // Set a, DeleteAll, Set b leaves `pending_` = {b}: all rows are removed, then b is written.
  int rc = clearPending_ ? Step(statements_->removeAll) : SQLITE_OK;
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) rc = Write(*it);
  if (rc == SQLITE_OK) rc = Step(statements_->commit);
  if (rc == SQLITE_OK) return rc;
  // The message is taken before the rollback, which would overwrite it. SQLite may already have
  // rolled back by itself, for instance on a full disk; autocommit is then on again and there is
  // nothing to undo.
  failure_ = sqlite3_errmsg(db_);
  // A failed statement or commit leaves the transaction open; none of it may land later.
  if (!sqlite3_get_autocommit(db_)) Step(statements_->rollback);
  return rc;
}

void SqlitePrefStore::BackUp() {
  auto now = std::chrono::steady_clock::now();
  if (lastBackup_ && now - *lastBackup_ < kBackupAtMostEvery) return;
  BackUpNow();
}

bool SqlitePrefStore::BackUpNow() {
  // Only a store whose changes are all in the file is copied.
  if (!Commit()) return false;
  // Noted before the copy is made, so a failed backup also counts towards the limit of one a
  // minute in BackUp.
  lastBackup_ = std::chrono::steady_clock::now();
  std::string error;
  if (!salvage::TakeBackup(db_, path_, error)) {
    engine::log::Warning("Could not back up the preference store " + path_.string() + ": " + error);
    return false;
  }
  return true;
}

bool SqlitePrefStore::Commit() {
  if (lastBackup_ && std::chrono::steady_clock::now() - *lastBackup_ >= kBackupEvery) {
    // BackUpNow calls Commit again before it notes a new time. Without this reset that inner call
    // would find the same backup overdue and the two would call each other without end.
    lastBackup_.reset();
    BackUp();
  }
  // With nothing to write the result is true even while `problem_` is set; it is cleared by the
  // next commit that really writes.
  if (pending_.empty() && !clearPending_) return true;
  if (!problem_.empty()) ReopenIfWritable();
  int rc = WritePending();
  if (rc != SQLITE_OK) {
    CommitFailed(rc);
    return false;
  }
  pending_.clear();
  clearPending_ = false;
  if (!problem_.empty()) {
    engine::log::Info("The preference store " + path_.string() + " is saving again");
    problem_.clear();
    sqlite3_busy_timeout(db_, kWriteBusyTimeoutMs);
  }
  return true;
}

void SqlitePrefStore::ReopenIfWritable() {
  if (sqlite3_db_readonly(db_, "main") != 1) return;
  // The folder must be writable too, since WAL mode creates its log and shared-memory files beside
  // the database. These tests precede the two-second limit, so a file that is still read-only does
  // not use up an attempt.
  if (access(path_.c_str(), W_OK) != 0 || access(path_.parent_path().c_str(), W_OK) != 0) return;
  auto now = std::chrono::steady_clock::now();
  if (lastReopen_ && now - *lastReopen_ < std::chrono::seconds(2)) return;
  lastReopen_ = now;
  store_file::Opened opened;
  store_file::OpenError error = store_file::Open(path_, fullSync_ ? store_file::Sync::Full : store_file::Sync::Normal, opened);
  if (error.problem != Problem::None) return;
  if (sqlite3_db_readonly(opened.db, "main") == 1) {
    opened.statements.reset();
    sqlite3_close(opened.db);
    return;
  }
  // The assignment destroys the old statements, which belong to the old connection, so that it can
  // close. `entries_` is not loaded again: memory is ahead of the file by the pending changes.
  statements_ = std::move(opened.statements);
  sqlite3_close(db_);
  db_ = opened.db;
  engine::log::Info("The preference store " + path_.string() + " can be written again; it was opened for writing");
}

void SqlitePrefStore::CommitFailed(int code) {
  std::string problem = ProblemText(code);
  // One line when saving stops or its reason changes, not one per frame.
  if (problem != problem_) {
    engine::log::Error("Could not save " + std::to_string(pendingCount()) + " changes in the preference store " +
                       path_.string() + ": " + failure_ + "; they are kept and tried again");
  }
  problem_ = std::move(problem);
  // Retries come every frame and must not stall it waiting for a lock.
  sqlite3_busy_timeout(db_, 0);
  // The log may hold most of what is on the disk: folding it into the file lets it start over.
  if ((code & 0xff) == SQLITE_FULL) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqlitePrefStore::LogFailure(std::string_view what) const {
  engine::log::Error("Could not " + std::string(what) + " in the preference store " + path_.string() + ": " +
                     sqlite3_errmsg(db_));
}

// Only the key is noted, so setting a key to 1 and then to 2 before a commit writes one row with
// 2.
void SqlitePrefStore::Set(std::string_view key, engine::PrefValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

std::optional<engine::PrefValue> SqlitePrefStore::Get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

// The key is noted even when the map lacks it, because the file may hold a row that LoadAll
// skipped.
void SqlitePrefStore::Delete(std::string_view key) {
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

// Earlier pending keys can be dropped, as removing all rows covers them; keys touched later are
// noted anew and written after the removal.
void SqlitePrefStore::DeleteAll() {
  entries_.clear();
  pending_.clear();
  clearPending_ = true;
}

// Copies in the map's sorted order, so a caller may change the store while going through them.
std::vector<std::string> SqlitePrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

}  // namespace prefs_sqlite
