#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace kestrune::hc_kestrune_core {

// Designer files larger than this are refused: no table or data asset of the game comes near it.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// A file that a data asset names, resolved inside the folder it belongs to; `error` says why not.
struct DataPath {
  std::filesystem::path path;
  std::string error;
  bool absent = false;  // the name is allowed but no such file is there
  explicit operator bool() const { return error.empty(); }
};

// Only a relative name without "..", naming a regular file inside `folder` (links included) of at
// most kMaxDataFileBytes, resolves; so data can never make the game read a device or a file elsewhere.
DataPath ResolveDataFile(const std::filesystem::path& folder, const std::string& name);

// The same checks for a file the game opens itself: a regular file of bounded size.
std::string CheckDataFile(const std::filesystem::path& file);

}  // namespace kestrune::hc_kestrune_core
