/*
 * Decides which folder holds the game's files and makes sure it exists. ChooseDataDir only ranks
 * the values it is given, without reading the environment or the disk; PrepareDataDir collects
 * those values, calls it and creates the folder.
 */
#include "services/prefs_sqlite/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace prefs_sqlite {

std::optional<std::filesystem::path> ChooseDataDir(const std::optional<std::string>& dataDirFlag,
                                                   const char* xdgDataHome, const char* home) {
  if (dataDirFlag) {
    // An empty flag is refused, not replaced by a default folder.
    if (dataDirFlag->empty()) return std::nullopt;
    return std::filesystem::path(*dataDirFlag);
  }
  // "/data" gives "/data/torbek"; a relative "data" is passed over and the home folder decides.
  if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "torbek";
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "torbek";
  return std::nullopt;
}

DataDirResult PrepareDataDir(const std::optional<std::string>& dataDirFlag) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* account = getpwuid(getuid())) home = account->pw_dir;
  }
  auto chosen = ChooseDataDir(dataDirFlag, std::getenv("XDG_DATA_HOME"), home);
  if (!chosen) {
    return {{}, dataDirFlag ? "The --data-dir folder is empty"
                            : "No data folder: HOME is not set; choose one with --data-dir"};
  }
  std::error_code ec;
  std::filesystem::create_directories(*chosen, ec);
  // A folder that exists already is no error. This second call sets ec anew, so the message below
  // names either the system's reason or "not a folder".
  if (ec || !std::filesystem::is_directory(*chosen, ec)) {
    return {*chosen, "Cannot use the data folder " + chosen->string() + ": " +
                         (ec ? ec.message() : std::string("not a folder"))};
  }
  return {*chosen, {}};
}

}  // namespace prefs_sqlite
