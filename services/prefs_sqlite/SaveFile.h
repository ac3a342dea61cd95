#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace prefs_sqlite {

// The file a player keeps a save code in, in the data folder.
constexpr const char* kSaveCodeFileName = "torbek-save.txt";
// Far above any real save code; a larger file is not one.
constexpr std::size_t kMaxSaveCodeBytes = 4u << 20;

struct FileText {
  std::string text;
  std::string error;  // empty when read
  bool ok() const { return error.empty(); }
};

// Reads a file a player named or dropped: a regular file of at most `limit` bytes, never a folder,
// a pipe or a device (which could block the game), whatever the path says.
FileText ReadSmallFile(const std::filesystem::path& file, std::size_t limit = kMaxSaveCodeBytes);

}  // namespace prefs_sqlite
