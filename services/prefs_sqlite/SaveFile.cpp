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

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Failure(temporary, errno);
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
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

}  // namespace prefs_sqlite
