/*
 * Keeps purchases in one SQLite table and answers which of them still wait to be granted. Open
 * sets up the connection and the table before an object exists, so the other methods can count on
 * both. A purchase enters as 'pending' through AddPending and becomes 'granted' through
 * MarkGranted; Pending and StateOf read that state back. Each of these four prepares its own
 * statement on the shared connection and finalizes it on return.
 */
#include "services/iap/TransactionLog.h"

#include <sqlite3.h>

namespace iap {
namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  // The result code is dropped because a failed prepare leaves the pointer null, which ok() and
  // Step() test.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return statement_ != nullptr; }
  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before Step.
    // Parameters count from 1, the columns of Text from 0.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, long long value) { sqlite3_bind_int64(statement_, index, value); }
  // SQLITE_MISUSE is neither SQLITE_ROW nor SQLITE_DONE, so callers see a statement that was not
  // prepared as a failed step.
  int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

TransactionLog::State StateFrom(const std::string& text) {
  return text == "granted" ? TransactionLog::State::Granted : TransactionLog::State::Pending;
}

}  // namespace

std::unique_ptr<TransactionLog> TransactionLog::Open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  std::string name = file.empty() ? std::string(":memory:") : file.string();
  // NOMUTEX leaves the connection without a lock of its own: two threads must not use it at the
  // same time.
  int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  auto fail = [&](const char* step) {
    // The message belongs to the connection, so it is copied before the close. A failed open still
    // hands out a connection to close, except when memory ran out.
    error = name + ": " + step + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail("cannot be opened");
  sqlite3_busy_timeout(db, 2000);
  // A new file holds no purchase yet: it is set up without waiting for the disk, then put on the disk
  // as a whole by one checkpoint, before any purchase is written (three waits instead of seven).
  const bool fresh = [db] {
    // The lambda's scope finalizes this query before the set-up statements run.
    Statement pages(db, "PRAGMA page_count");
    return pages.Step() == SQLITE_ROW && pages.Text(0) == "0";
  }();
  if (fresh && sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("cannot be set up");
  }
  // A confirmed purchase is money the player spent: every commit reaches the disk before it counts.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE IF NOT EXISTS transactions("
      "  id TEXT PRIMARY KEY NOT NULL,"
      "  product TEXT NOT NULL,"
      "  payload TEXT NOT NULL DEFAULT '',"
      "  state TEXT NOT NULL CHECK(state IN ('pending', 'granted')),"
      "  created INTEGER NOT NULL);"
      "PRAGMA synchronous=FULL;";
  if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot be set up");
  if (fresh && sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
    return fail("cannot be set up");
  }
  return std::unique_ptr<TransactionLog>(new TransactionLog(db));
}

TransactionLog::~TransactionLog() { sqlite3_close(db_); }

bool TransactionLog::AddPending(const Entry& entry, long long createdSeconds) {
  // The state is fixed here and entry.state is not used. A known id violates the primary key, so
  // the step fails and the earlier row, perhaps already granted, stays as it is.
  Statement insert(db_, "INSERT INTO transactions(id, product, payload, state, created) VALUES(?, ?, ?, 'pending', ?)");
  if (!insert.ok()) return false;
  insert.Bind(1, entry.id);
  insert.Bind(2, entry.productId);
  insert.Bind(3, entry.payload);
  insert.Bind(4, createdSeconds);
  return insert.Step() == SQLITE_DONE;
}

bool TransactionLog::MarkGranted(const std::string& id) {
  Statement update(db_, "UPDATE transactions SET state = 'granted' WHERE id = ?");
  if (!update.ok()) return false;
  update.Bind(1, id);
  // SQLite counts matched rows even if their value stays the same, so granting twice succeeds both
  // times, while an unknown id changes 0 rows and gives false.
  return update.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<TransactionLog::Entry> TransactionLog::Pending() const {
  std::vector<Entry> pending;
  // Purchases created in the same second are told apart by rowid.
  Statement select(db_, "SELECT id, product, payload FROM transactions WHERE state = 'pending' ORDER BY created, rowid");
  while (select.Step() == SQLITE_ROW) {
    pending.push_back(Entry{select.Text(0), select.Text(1), select.Text(2), State::Pending});
  }
  return pending;
}

std::optional<TransactionLog::State> TransactionLog::StateOf(const std::string& id) const {
  Statement select(db_, "SELECT state FROM transactions WHERE id = ?");
  select.Bind(1, id);
  if (select.Step() != SQLITE_ROW) return std::nullopt;
  return StateFrom(select.Text(0));
}

std::string TransactionLog::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace iap
