#include "services/prefs_sqlite/StoreFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace prefs_sqlite::store_file {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value)";

using Rows = std::vector<std::string>;

std::string Join(const Rows& rows) {
  std::string out;
  for (const std::string& row : rows) out += (out.empty() ? "" : ", ") + row;
  return out;
}

OpenError ErrorOf(sqlite3* db, int code, std::string_view step) {
  int primary = code & 0xff;
  Problem problem = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Problem::Damaged : Problem::Other;
  return {problem, std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

// The first column of every row the statement answers.
int Query(sqlite3* db, const char* sql, Rows& rows) {
  rows.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

long long Number(const Rows& rows) { return rows.empty() ? 0 : std::strtoll(rows[0].c_str(), nullptr, 10); }

struct Header {
  long long applicationId = 0;
  long long userVersion = 0;
  long long pageCount = 0;  // 0: a file just created, with nothing in it
};

// Read-only look at the file: is it sound, and is it ours, a new one, or another program's?
OpenError Inspect(sqlite3* db, Header& header) {
  Rows rows;
  if (int rc = Query(db, "PRAGMA integrity_check(5)", rows); rc != SQLITE_OK) return ErrorOf(db, rc, "integrity check");
  if (rows != Rows{"ok"}) return {Problem::Damaged, "integrity check: " + Join(rows)};
  if (int rc = Query(db, "PRAGMA application_id", rows); rc != SQLITE_OK) return ErrorOf(db, rc, "application id");
  header.applicationId = Number(rows);
  if (int rc = Query(db, "PRAGMA user_version", rows); rc != SQLITE_OK) return ErrorOf(db, rc, "user version");
  header.userVersion = Number(rows);
  if (int rc = Query(db, "PRAGMA page_count", rows); rc != SQLITE_OK) return ErrorOf(db, rc, "page count");
  header.pageCount = Number(rows);
  Rows tables;
  Rows columns;
  if (int rc = Query(db,
                     "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"
                     " ORDER BY name",
                     tables);
      rc != SQLITE_OK) {
    return ErrorOf(db, rc, "schema");
  }
  if (int rc = Query(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns); rc != SQLITE_OK) {
    return ErrorOf(db, rc, "schema");
  }
  bool ourTable = columns == Rows{"key", "kind", "value"};
  if (header.applicationId == kApplicationId) {
    if (!columns.empty() && !ourTable) return {Problem::Damaged, "the table prefs has the columns " + Join(columns)};
    return {};
  }
  if (header.applicationId != 0) {
    return {Problem::Foreign, "it is marked as another program's database (application id " +
                                  std::to_string(header.applicationId) + ")"};
  }
  // Stores made before the mark was written hold exactly our table.
  if (tables.empty() || (tables == Rows{"prefs"} && ourTable)) return {};
  return {Problem::Foreign, "it holds the tables " + Join(tables)};
}

OpenError Exec(sqlite3* db, const std::string& sql, std::string_view step) {
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? OpenError{} : ErrorOf(db, rc, step);
}

OpenError Configure(sqlite3* db, Sync sync, const Header& header, Statements& s) {
  // A new file holds nothing to lose. Under Normal its set-up (the switch to WAL through a rollback
  // journal, the marks, the table) waits for the disk no more than a commit does: it is on disk with
  // the first checkpoint. A kill in between still leaves SQLite's journals to recover from.
  const bool setUpUnsynced = header.pageCount == 0 && sync == Sync::Normal;
  if (setUpUnsynced) {
    if (OpenError e = Exec(db, "PRAGMA synchronous=OFF", "synchronous"); e.problem != Problem::None) return e;
  }
  Rows mode;
  if (int rc = Query(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) return ErrorOf(db, rc, "journal mode");
  if (mode != Rows{"wal"}) return {Problem::Other, "journal mode: WAL is not available (" + Join(mode) + ")"};
  const char* synchronous = sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  if (!setUpUnsynced) {
    if (OpenError e = Exec(db, synchronous, "synchronous"); e.problem != Problem::None) return e;
  }
  // Each upsert would otherwise set up a file-backed statement journal, two heap buffers of 85 KiB
  // per write; the store never needs more temporary space than memory gives.
  if (OpenError e = Exec(db, "PRAGMA temp_store=MEMORY", "temp store"); e.problem != Problem::None) return e;
  // The kind's CHECK builds a temporary table of its three names twice per upsert, five sixths of a
  // commit's cost; the store binds only those three names, and the CHECK stays for other writers.
  if (OpenError e = Exec(db, "PRAGMA ignore_check_constraints=ON", "check constraints"); e.problem != Problem::None) {
    return e;
  }
  if (header.applicationId != kApplicationId) {
    std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId);
    if (OpenError e = Exec(db, mark, "application id"); e.problem != Problem::None) return e;
  }
  if (header.userVersion == 0) {
    std::string version = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (OpenError e = Exec(db, version, "user version"); e.problem != Problem::None) return e;
  }
  if (OpenError e = Exec(db, kSchema, "schema"); e.problem != Problem::None) return e;
  if (setUpUnsynced) {
    if (OpenError e = Exec(db, synchronous, "synchronous"); e.problem != Problem::None) return e;
  }
  for (auto [sql, out] : {
           std::pair{"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                     " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     &s.upsert},
           std::pair{"DELETE FROM prefs WHERE key = ?1", &s.remove},
           std::pair{"DELETE FROM prefs", &s.removeAll},
           std::pair{"SELECT key, kind, value FROM prefs", &s.selectAll},
           std::pair{"BEGIN IMMEDIATE", &s.begin},
           std::pair{"COMMIT", &s.commit},
           std::pair{"ROLLBACK", &s.rollback},
       }) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db, rc, "prepare");
  }
  return {};
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace

Statements::~Statements() {
  for (sqlite3_stmt* s : {upsert, remove, removeAll, selectAll, begin, commit, rollback}) sqlite3_finalize(s);
}

OpenError Open(const std::filesystem::path& path, Sync sync, Opened& out) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    OpenError e = ErrorOf(db, rc, "open");
    sqlite3_close(db);
    return e;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 1000);
  // Closing after a failed inspection must not fold a WAL into a file that is about to be moved aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto statements = std::make_unique<Statements>();
  Header header;
  OpenError e = Inspect(db, header);
  if (e.problem == Problem::None) e = Configure(db, sync, header, *statements);
  if (e.problem != Problem::None) {
    statements.reset();
    sqlite3_close(db);
    return e;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out = {db, std::move(statements)};
  return {};
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, const std::string& label,
                                               std::string& error) {
  std::string base = path.string() + "." + label + "-" + TimeStamp();
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = "cannot move " + path.string() + " aside: " + ec.message();
    return std::nullopt;
  }
  // A journal left behind would be replayed into the fresh store.
  for (const char* suffix : {"-wal", "-journal"}) {
    std::filesystem::path journal = path.string() + suffix;
    if (!std::filesystem::exists(journal, ec)) continue;
    // An empty one holds nothing; the look at the file may have made it.
    if (std::filesystem::file_size(journal, ec) == 0 && std::filesystem::remove(journal, ec)) continue;
    std::filesystem::rename(journal, aside.string() + suffix, ec);
    if (ec) {
      error = "cannot move " + journal.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  std::filesystem::remove(path.string() + "-shm", ec);
  return aside;
}

}  // namespace prefs_sqlite::store_file
