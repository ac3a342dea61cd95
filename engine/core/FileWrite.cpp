/*
 * Replaces a file through a temporary one next to it, using POSIX calls. A failed write, sync or
 * rename removes the temporary and leaves the old file as it was; a failed folder sync is not
 * reported.
 */
#include "engine/core/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Failure(const std::filesystem::path& file, int error) {
  return file.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::string& text) {
  // A write may take only part: if 4 of 10 bytes go out, the next call starts at offset 4 with 6
  // left.
  for (std::size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Failure(temporary, errno);
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept here because close may overwrite errno before the message is built.
  int saved = errno;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    std::string error = Failure(file, written ? errno : saved);
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself lasts only once the folder is synced.
  int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace engine
