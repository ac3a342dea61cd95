#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace prefs_sqlite {

// The folder that holds the player's save and the game's other files: the --data-dir flag when
// given, else $XDG_DATA_HOME/torbek (only an absolute XDG_DATA_HOME counts), else
// $HOME/.local/share/torbek. Nothing when none of these is known.
std::optional<std::filesystem::path> ChooseDataDir(const std::optional<std::string>& dataDirFlag,
                                                   const char* xdgDataHome, const char* home);

struct DataDirResult {
  std::filesystem::path path;
  std::string error;  // empty when the folder exists and can be used
  bool ok() const { return error.empty(); }
};

// Chooses the folder from the flag and the environment (with the account's home folder when HOME
// is unset) and creates it.
DataDirResult PrepareDataDir(const std::optional<std::string>& dataDirFlag);

}  // namespace prefs_sqlite
