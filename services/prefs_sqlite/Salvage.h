#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// Getting back what a damaged store still holds, and the rotating backups beside the store.
// Internal to prefs_sqlite.
namespace prefs_sqlite::salvage {

// One row of the prefs table as stored.
struct Row {
  std::string key;
  std::string kind;
  int type = 0;  // SQLite's storage class of the value
  long long integer = 0;
  double real = 0.0;
  std::string text;
};

// Every row of the damaged store at `file` that can still be read, in table order; rows on
// unreadable pages are skipped. The file is left as it is.
std::vector<Row> ReadableRows(const std::filesystem::path& file);

// Writes the rows into the (fresh) store in one transaction; false on a database error.
bool WriteRows(sqlite3* db, const std::vector<Row>& rows);

// "<store>.backup-<n>", n from 1 (the newest) to kCount.
constexpr int kCount = 8;
std::filesystem::path BackupPath(const std::filesystem::path& store, int n);

// A copy of the open store through SQLite's online backup, checked, then rotated in as backup 1;
// the oldest drops out. False (and the backups untouched) when the copy cannot be made.
bool TakeBackup(sqlite3* db, const std::filesystem::path& store, std::string& error);

// The newest backup that passes its check, if any.
std::optional<std::filesystem::path> NewestGoodBackup(const std::filesystem::path& store);

}  // namespace prefs_sqlite::salvage
