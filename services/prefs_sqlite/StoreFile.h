#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// Opening the store's database file: recognising it as ours before anything is written to it, and
// moving a file that cannot be used aside. Internal to prefs_sqlite.
namespace prefs_sqlite::store_file {

// Marks the database as a Torbek preference store ("TRBK"), so a file of another program is told apart.
constexpr int kApplicationId = 0x5452424b;
constexpr int kSchemaVersion = 1;

struct Statements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* selectAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  ~Statements();
};

struct Opened {
  sqlite3* db = nullptr;
  std::unique_ptr<Statements> statements;
};

// Damaged: not a database or fails its integrity check. Foreign: a sound database of another program.
// Other: the file could not be opened at all (permissions, a folder in its place, locked).
enum class Problem { None, Damaged, Foreign, Other };

struct OpenError {
  Problem problem = Problem::None;
  std::string reason;
};

// Normal commits survive a crash or a kill of the game; Full commits survive a power loss too.
enum class Sync { Full, Normal };

// Opens or creates the store at `path`. The file is only read until it is known to be a store of
// ours (or empty); only then is it switched to WAL and given its table.
OpenError Open(const std::filesystem::path& path, Sync sync, Opened& out);

// Renames the file (and its journals) to `<path>.<label>-<local time>`, so that sqlite3 opens the pair as
// it was; the shared-memory index is rebuilt by SQLite and is removed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, const std::string& label,
                                               std::string& error);

}  // namespace prefs_sqlite::store_file
