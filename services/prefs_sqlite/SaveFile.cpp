#include "services/prefs_sqlite/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace prefs_sqlite {

namespace {

std::string Failure(const std::filesystem::path& file, int error) { return file.string() + ": " + std::strerror(error); }

}  // namespace

FileText ReadSmallFile(const std::filesystem::path& file, std::size_t limit) {
  FileText out;
  // Non-blocking, so opening a pipe does not wait for a writer; the type is checked on what was opened.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.error = Failure(file, errno);
    return out;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    out.error = file.string() + ": not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > limit) {
    out.error = file.string() + ": too large for a save code";
  } else {
    char buffer[65536];
    while (out.error.empty()) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) out.error = Failure(file, errno);
      if (n <= 0) break;
      out.text.append(buffer, static_cast<std::size_t>(n));
      // The file may grow while it is read.
      if (out.text.size() > limit) out.error = file.string() + ": too large for a save code";
    }
  }
  ::close(fd);
  if (!out.ok()) out.text.clear();
  return out;
}

}  // namespace prefs_sqlite
