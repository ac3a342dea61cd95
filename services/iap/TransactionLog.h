#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace iap {

// The store's durable record of purchases: one SQLite database (store.sqlite3 beside the save), in
// WAL mode with every write synced, so a purchase the player confirmed outlives a crash or a kill.
//
//   transactions(id TEXT PRIMARY KEY, product TEXT, payload TEXT, state TEXT -- 'pending' or 'granted',
//                created INTEGER -- seconds since 1970)
class TransactionLog {
 public:
  static constexpr const char* kFileName = "store.sqlite3";

  enum class State { Pending, Granted };
  struct Entry {
    std::string id;
    std::string productId;
    std::string payload;
    State state = State::Pending;
  };

  // An empty path keeps the log in memory (unit tests). Nothing and the reason when it cannot open.
  static std::unique_ptr<TransactionLog> Open(const std::filesystem::path& file, std::string& error);
  ~TransactionLog();
  TransactionLog(const TransactionLog&) = delete;
  TransactionLog& operator=(const TransactionLog&) = delete;

  // False when nothing was written (the id exists already, or the disk refused).
  bool AddPending(const Entry& entry, long long createdSeconds);
  // False when the id is unknown or the write failed; a granted entry stays granted.
  bool MarkGranted(const std::string& id);
  std::vector<Entry> Pending() const;
  std::optional<State> StateOf(const std::string& id) const;
  // The last SQLite error, for the log.
  std::string LastError() const;

 private:
  explicit TransactionLog(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace iap
