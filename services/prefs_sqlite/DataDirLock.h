#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace prefs_sqlite {

// Keeps other game processes off one data folder: an exclusive lock on the file "torbek.lock" in
// it, held while this object lives and released by the system when the process ends in any way.
class DataDirLock {
 public:
  static constexpr const char* kFileName = "torbek.lock";

  enum class Status { Acquired, InUse, Failed };
  struct Result;
  static Result Acquire(const std::filesystem::path& dataDir);

  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct DataDirLock::Result {
  Status status = Status::Failed;
  std::optional<DataDirLock> lock;  // present when Acquired
  std::string message;              // for the player when not
};

}  // namespace prefs_sqlite
