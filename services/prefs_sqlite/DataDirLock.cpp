/*
 * Holds an exclusive flock on a file in the data folder for the life of an object. Acquire opens
 * and locks the file, then hands the descriptor to the returned object, whose destructor closes it
 * and so frees the lock. The process id in the file serves only the refusal message.
 */
#include "services/prefs_sqlite/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace prefs_sqlite {

namespace {
// The holder writes its process id into the file, so a refusal can say who holds the folder.
std::string HolderText(int fd) {
  char buffer[32] = {};
  ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  // An empty file or a failed read gives the text without a pid.
  std::string pid(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.empty() ? "Another Torbek process" : "Another Torbek process (pid " + pid + ")";
}
}  // namespace

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dataDir) {
  std::filesystem::path path = dataDir / kFileName;
  // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs the game starts. The
  // file is not truncated yet, since it may hold another process's id.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    return {Status::Failed, std::nullopt, "Cannot open " + path.string() + ": " + std::strerror(errno)};
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because the calls below can change errno.
    int error = errno;
    std::string message = error == EWOULDBLOCK
                              ? HolderText(fd) + " is using the data folder " + dataDir.string() +
                                    "; close it first, or give this one another folder with --data-dir"
                              : "Cannot lock " + path.string() + ": " + std::strerror(error);
    close(fd);
    return {error == EWOULDBLOCK ? Status::InUse : Status::Failed, std::nullopt, std::move(message)};
  }
  std::string pid = std::to_string(getpid()) + "\n";
  // Without the truncation a shorter id would leave a tail: "98\n" over "12345\n" reads
  // "98\n45\n".
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return {Status::Acquired, DataDirLock(fd), {}};
}

// The source is left with -1, so its destructor does not close the descriptor that moved here.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace prefs_sqlite
