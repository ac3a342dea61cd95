#include "services/prefs_sqlite/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace prefs_sqlite {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value)";

// Why a database could not be opened: a damaged file is moved aside, anything else is reported.
struct OpenError {
  bool damaged = false;
  std::string reason;
};

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenError ErrorOf(sqlite3* db, int code, std::string_view step) {
  return {IsDamage(code), std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

// Runs a statement that answers one text row (or none).
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    answer = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// prefs.sqlite3 -> prefs.sqlite3.corrupt-20261222-231500, its WAL beside it under the same name so
// that sqlite3 opens the pair as it was. The shared-memory index is rebuilt, so it is removed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error) {
  std::string base = path.string() + ".corrupt-" + TimeStamp();
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = "cannot move " + path.string() + " aside: " + ec.message();
    return std::nullopt;
  }
  std::filesystem::path wal = path.string() + "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, aside.string() + "-wal", ec);
  std::filesystem::remove(path.string() + "-shm", ec);
  return aside;
}

std::string_view ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string_view();
}

float ColumnFloat(sqlite3_stmt* s, int column) {
  // SQLite keeps a NaN as NULL.
  if (sqlite3_column_type(s, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  double v = sqlite3_column_double(s, column);
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    return std::signbit(v) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

}  // namespace

struct PrefStatements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* selectAll = nullptr;
  ~PrefStatements() {
    for (sqlite3_stmt* s : {upsert, remove, removeAll, selectAll}) sqlite3_finalize(s);
  }
};

namespace {

struct Opened {
  sqlite3* db = nullptr;
  std::unique_ptr<PrefStatements> statements;
};

OpenError Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  // The file is a database but not one of ours (another table named prefs): treat it as damaged.
  if (rc != SQLITE_OK) return {true, std::string("not a preference store: ") + sqlite3_errmsg(db)};
  return {};
}

OpenError Configure(sqlite3* db, SqlitePrefStore::Durability durability, PrefStatements& s) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 1000);
  std::string answer;
  int rc = QueryText(db, "PRAGMA journal_mode=WAL", answer);
  if (rc != SQLITE_OK) return ErrorOf(db, rc, "journal mode");
  if (answer != "wal") return {false, "journal mode: WAL is not available (" + answer + ")"};
  const char* sync = durability == SqlitePrefStore::Durability::Full ? "PRAGMA synchronous=FULL"
                                                                     : "PRAGMA synchronous=NORMAL";
  if ((rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) return ErrorOf(db, rc, "synchronous");
  answer.clear();
  if ((rc = QueryText(db, "PRAGMA quick_check", answer)) != SQLITE_OK) return ErrorOf(db, rc, "integrity check");
  if (answer != "ok") return {true, "integrity check: " + answer};
  if ((rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return ErrorOf(db, rc, "schema");
  for (auto [sql, out] : {
           std::pair{"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                     " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     &s.upsert},
           std::pair{"DELETE FROM prefs WHERE key = ?1", &s.remove},
           std::pair{"DELETE FROM prefs", &s.removeAll},
           std::pair{"SELECT key, kind, value FROM prefs", &s.selectAll},
       }) {
    if (OpenError e = Prepare(db, sql, out); !e.reason.empty()) return e;
  }
  return {};
}

OpenError OpenDatabase(const std::filesystem::path& path, SqlitePrefStore::Durability durability, Opened& out) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    OpenError e = ErrorOf(db, rc, "open");
    sqlite3_close(db);
    return e;
  }
  auto statements = std::make_unique<PrefStatements>();
  if (OpenError e = Configure(db, durability, *statements); !e.reason.empty()) {
    statements.reset();
    sqlite3_close(db);
    return e;
  }
  out = {db, std::move(statements)};
  return {};
}

}  // namespace

SqlitePrefStore::OpenResult SqlitePrefStore::Open(const std::filesystem::path& dataDir, Durability durability) {
  DataDirLock::Result locked = DataDirLock::Acquire(dataDir);
  if (!locked.lock) {
    return {locked.status == DataDirLock::Status::InUse ? OpenStatus::FolderInUse : OpenStatus::Failed, nullptr,
            std::move(locked.message)};
  }
  std::filesystem::path path = dataDir / kFileName;
  Opened opened;
  OpenError error = OpenDatabase(path, durability, opened);
  if (error.damaged) {
    std::string moveError;
    auto aside = MoveAside(path, moveError);
    if (!aside) return {OpenStatus::Failed, nullptr, "The preference store " + path.string() + " is damaged (" +
                                                          error.reason + ") and " + moveError};
    engine::log::Error("The preference store " + path.string() + " is damaged (" + error.reason + "); moved it to " +
                       aside->string() + " and started a fresh one");
    error = OpenDatabase(path, durability, opened);
  }
  if (!error.reason.empty()) {
    return {OpenStatus::Failed, nullptr, "Cannot open the preference store " + path.string() + ": " + error.reason};
  }
  std::unique_ptr<SqlitePrefStore> store(
      new SqlitePrefStore(std::move(*locked.lock), std::move(path), opened.db, std::move(opened.statements)));
  store->LoadAll();
  return {OpenStatus::Opened, std::move(store), {}};
}

SqlitePrefStore::SqlitePrefStore(DataDirLock lock, std::filesystem::path path, sqlite3* db,
                                 std::unique_ptr<PrefStatements> statements)
    : lock_(std::move(lock)), path_(std::move(path)), db_(db), statements_(std::move(statements)) {}

SqlitePrefStore::~SqlitePrefStore() {
  statements_.reset();
  sqlite3_close(db_);
}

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

bool SqlitePrefStore::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

void SqlitePrefStore::LogFailure(std::string_view what) const {
  engine::log::Error("Could not " + std::string(what) + " in the preference store " + path_.string() + ": " +
                     sqlite3_errmsg(db_));
}

void SqlitePrefStore::Set(std::string_view key, engine::PrefValue value) {
  sqlite3_stmt* s = statements_->upsert;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, "string", 6, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  if (!Step(s)) LogFailure("save \"" + std::string(key) + "\"");
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::optional<engine::PrefValue> SqlitePrefStore::Get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void SqlitePrefStore::Delete(std::string_view key) {
  sqlite3_stmt* s = statements_->remove;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (!Step(s)) LogFailure("delete \"" + std::string(key) + "\"");
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void SqlitePrefStore::DeleteAll() {
  if (!Step(statements_->removeAll)) LogFailure("delete every entry");
  entries_.clear();
}

std::vector<std::string> SqlitePrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

}  // namespace prefs_sqlite
