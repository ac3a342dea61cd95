/*
 * Checks that a data file may be opened, and turns names found in data into paths. ResolveDataFile
 * first refuses names by their form, then compares resolved paths, and last applies CheckDataFile
 * to the target. An empty error string means success in both functions.
 */
#include "game/core/DataPath.h"

#include <system_error>

namespace kestrune::hc_kestrune_core {

namespace fs = std::filesystem;

std::string CheckDataFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return "not a regular file";
  auto size = fs::file_size(file, ec);
  if (ec) return "cannot be read";
  if (size > kMaxDataFileBytes) return "larger than " + std::to_string(kMaxDataFileBytes / (1024 * 1024)) + " MiB";
  return {};
}

DataPath ResolveDataFile(const fs::path& folder, const std::string& name) {
  DataPath result;
  fs::path relative(name);
  if (name.empty()) {
    result.error = "expected a file name";
    return result;
  }
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    result.error = "\"" + name + "\" is an absolute path; expected a name inside the data folder";
    return result;
  }
  for (const fs::path& part : relative) {
    if (part == "..") {
      result.error = "\"" + name + "\" leaves the data folder; expected a name inside it";
      return result;
    }
  }
  std::error_code ec;
  fs::path base = fs::weakly_canonical(folder, ec);
  fs::path full = fs::weakly_canonical(folder / relative, ec);
  // Compares whole path components, so with base /data/a the path /data/ab/x is refused although
  // its text begins the same. Links are already resolved here, so one pointing elsewhere is caught
  // as well.
  auto [baseEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (ec || baseEnd != base.end()) {
    result.error = "\"" + name + "\" leads outside the data folder";
    return result;
  }
  if (!fs::exists(full, ec)) {
    result.error = "\"" + name + "\" does not exist";
    result.absent = true;
    return result;
  }
  if (auto why = CheckDataFile(full); !why.empty()) {
    result.error = "\"" + name + "\" is " + why;
    return result;
  }
  result.path = full;
  return result;
}

}  // namespace kestrune::hc_kestrune_core
