#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/prefs_sqlite/SqlitePrefStore.h"

namespace prefs_sqlite {

struct GameStore {
  enum class Status { Opened, FolderInUse, Failed };
  Status status = Status::Failed;
  std::filesystem::path dataDir;            // the chosen folder, when one could be chosen
  std::unique_ptr<SqlitePrefStore> store;   // present when Opened; holds the folder's lock while it lives
  std::string message;                      // one line for the player when not Opened

  // Exit code for a game that cannot start: 3 when another game holds the folder, else 2.
  int exitCode() const { return status == Status::Opened ? 0 : status == Status::FolderInUse ? 3 : 2; }
};

// The game's start-up step for its save: chooses the data folder (the --data-dir flag, else
// $XDG_DATA_HOME/torbek, else ~/.local/share/torbek), creates it, refuses the folder while another
// game process uses it, and opens the store in it. Install the store as engine::services().prefs and
// the folder as its dataDir; drop the store last, when the game ends.
GameStore OpenForGame(const std::optional<std::string>& dataDirFlag);

}  // namespace prefs_sqlite
