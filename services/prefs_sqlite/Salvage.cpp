/*
 * Makes numbered backups of a preference store and rescues rows from a damaged one. TakeBackup
 * builds and checks a copy under a temporary name before it touches the older backups, and
 * NewestGoodBackup applies the same check when it picks one. ReadableRows collects what a damaged
 * file still yields, and WriteRows puts such rows into an open database in one transaction.
 */
#include "services/prefs_sqlite/Salvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

#include "services/prefs_sqlite/StoreFile.h"

namespace prefs_sqlite::salvage {

namespace {

std::string Text(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // The length is asked for after the text, so it is the size of the UTF-8 form, and text with a
  // zero byte inside is kept whole.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

bool SyncToDisk(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fdatasync(fd) == 0;
  ::close(fd);
  return ok;
}

// The single answer of a one-value query, or "" when it fails.
std::string Answer(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) out = Text(s, 0);
  sqlite3_finalize(s);
  return out;
}

std::vector<Row> ReadRows(const std::filesystem::path& file);

bool Sound(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // The application id is compared as well, because an intact database of another program also
  // passes quick_check. A query that fails answers "", which matches neither value.
  bool sound = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
               Answer(db, "PRAGMA quick_check") == "ok" &&
               Answer(db, "PRAGMA application_id") == std::to_string(store_file::kApplicationId);
  sqlite3_close(db);
  return sound;
}

}  // namespace

std::vector<Row> ReadableRows(const std::filesystem::path& file) {
  // Read from a copy: the file kept aside must stay exactly as it was, journals and all.
  std::filesystem::path work = file.string() + ".salvage";
  std::error_code ec;
  std::filesystem::copy_file(file, work, std::filesystem::copy_options::overwrite_existing, ec);
  // Committed rows may still be only in the write-ahead log. SQLite finds it by name, so its copy
  // must be named after the working copy.
  if (std::filesystem::exists(file.string() + "-wal")) {
    std::filesystem::copy_file(file.string() + "-wal", work.string() + "-wal",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  std::vector<Row> rows = ReadRows(work);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(work.string() + suffix, ec);
  return rows;
}

namespace {

std::vector<Row> ReadRows(const std::filesystem::path& file) {
  std::vector<Row> rows;
  sqlite3* db = nullptr;
  // Opened for writing, unlike in Sound, so SQLite can recover the copied log.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  // The table in rowid order, never through its (perhaps damaged) index; past a damaged page the
  // scan starts again further on, ever further, a bounded number of times.
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs NOT INDEXED WHERE rowid > ?1 ORDER BY rowid",
                         -1, &s, nullptr) == SQLITE_OK) {
    long long after = -1;
    long long skip = 1;
    for (int attempt = 0; attempt < 64; ++attempt) {
      sqlite3_bind_int64(s, 1, after);
      int rc;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Moved on before the checks below, so a row they reject is not met again after a restart.
        after = sqlite3_column_int64(s, 0);
        if (sqlite3_column_type(s, 1) != SQLITE_TEXT || sqlite3_column_type(s, 2) != SQLITE_TEXT) continue;
        Row row;
        row.key = Text(s, 1);
        row.kind = Text(s, 2);
        if (row.kind != "int" && row.kind != "float" && row.kind != "string") continue;
        // The type is read before the text, since fetching the text may convert the value and
        // leave its type undefined.
        row.type = sqlite3_column_type(s, 3);
        row.integer = sqlite3_column_int64(s, 3);
        row.real = sqlite3_column_double(s, 3);
        row.text = Text(s, 3);
        rows.push_back(std::move(row));
      }
      // A statement that has been stepped must be reset before a new start can be bound.
      sqlite3_reset(s);
      if (rc == SQLITE_DONE) break;
      // After an error past rowid 100 the scan resumes above 101, and if it keeps failing without
      // a row, above 105, 121 and 185, as the skip grows 1, 4, 16, 64.
      after += skip;
      skip *= 4;
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

}  // namespace

bool WriteRows(sqlite3* db, const std::vector<Row>& rows) {
  sqlite3_stmt* s = nullptr;
  // IMMEDIATE takes the write lock now, so a busy database refuses before any row is written.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &s,
                               nullptr) == SQLITE_OK;
  for (const Row& row : rows) {
    if (!ok) break;
    // SQLITE_STATIC makes no copy: the rows must stay unchanged until the statement is finalized.
    sqlite3_bind_text(s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, row.kind.data(), static_cast<int>(row.kind.size()), SQLITE_STATIC);
    // Numbers are bound in the type they were read with, not through their text.
    if (row.type == SQLITE_INTEGER) {
      sqlite3_bind_int64(s, 3, row.integer);
    } else if (row.type == SQLITE_FLOAT) {
      sqlite3_bind_double(s, 3, row.real);
    } else if (row.type == SQLITE_NULL) {
      sqlite3_bind_null(s, 3);
    } else {
      sqlite3_bind_text(s, 3, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
    }
    ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // One failed row or a failed commit undoes the whole batch.
  if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

std::filesystem::path BackupPath(const std::filesystem::path& store, int n) {
  return store.string() + ".backup-" + std::to_string(n);
}

bool TakeBackup(sqlite3* db, const std::filesystem::path& store, std::string& error) {
  std::filesystem::path fresh = store.string() + ".backup-new";
  std::error_code ec;
  // An interrupted earlier run may have left this file behind.
  std::filesystem::remove(fresh, ec);
  sqlite3* copy = nullptr;
  bool ok = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  // Written without waiting for the disk (through two journals that took eight waits), then put on it
  // once, as a whole, before it takes its place among the backups.
  if (ok) ok = sqlite3_exec(copy, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
    // -1 copies all pages in a single step.
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    // Finishing is needed after a failed step too, to release the handle; it also reports errors
    // met during the copy.
    if (sqlite3_backup_finish(backup) != SQLITE_OK) ok = false;
    // A copy is one plain file: no log or index beside it under another name once renamed.
    if (ok) ok = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Read before the close, because the message belongs to the connection.
  if (!ok) error = sqlite3_errmsg(copy);
  sqlite3_close(copy);
  if (ok && !SyncToDisk(fresh)) {
    ok = false;
    error = "the copy could not be written to the disk";
  }
  // From here back, a failure leaves the existing backups untouched.
  if (ok && !Sound(fresh)) {
    ok = false;
    error = "the copy failed its check";
  }
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(fresh.string() + suffix, ec);
  if (!ok) {
    std::filesystem::remove(fresh, ec);
    return false;
  }
  std::filesystem::remove(BackupPath(store, kCount), ec);
  // Runs from the oldest down, so each rename finds its target free: with a count of 3, backup 3
  // is removed, 2 becomes 3, 1 becomes 2, and the new copy becomes 1.
  for (int n = kCount - 1; n >= 1; --n) {
    if (std::filesystem::exists(BackupPath(store, n), ec)) std::filesystem::rename(BackupPath(store, n), BackupPath(store, n + 1), ec);
  }
  std::filesystem::rename(fresh, BackupPath(store, 1), ec);
  // Each call resets ec, so it tells only how this last rename went.
  if (ec) error = ec.message();
  return !ec;
}

std::optional<std::filesystem::path> NewestGoodBackup(const std::filesystem::path& store) {
  std::error_code ec;
  // Number 1 is the newest; a backup that fails the check is passed over for the next older one.
  for (int n = 1; n <= kCount; ++n) {
    std::filesystem::path p = BackupPath(store, n);
    if (std::filesystem::exists(p, ec) && Sound(p)) return p;
  }
  return std::nullopt;
}

}  // namespace prefs_sqlite::salvage
