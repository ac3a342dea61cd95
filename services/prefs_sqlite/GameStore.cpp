/*
 * Joins two start-up steps, preparing the data folder and opening the store in it, into one result
 * with a status and a message.
 */
#include "services/prefs_sqlite/GameStore.h"

#include <utility>

#include "services/prefs_sqlite/DataDir.h"

namespace prefs_sqlite {

GameStore OpenForGame(const std::optional<std::string>& dataDirFlag) {
  GameStore out;
  DataDirResult dir = PrepareDataDir(dataDirFlag);
  // Set before the check, so a failed result still names the chosen folder.
  out.dataDir = dir.path;
  if (!dir.ok()) {
    out.message = std::move(dir.error);
    return out;
  }
  auto opened = SqlitePrefStore::Open(dir.path);
  switch (opened.status) {
    case SqlitePrefStore::OpenStatus::Opened:
      out.status = GameStore::Status::Opened;
      out.store = std::move(opened.store);
      break;
    case SqlitePrefStore::OpenStatus::FolderInUse:
      out.status = GameStore::Status::FolderInUse;
      break;
    case SqlitePrefStore::OpenStatus::Failed:
      // Failed is already the initial status.
      break;
  }
  out.message = std::move(opened.message);
  return out;
}

}  // namespace prefs_sqlite
