/*
 * Keeps two saved counters, the current level and the total completed, and turns the first into
 * scene loads. EntryAtLevel does the checked lookup for CurrentLevel and RestartLevel. The
 * counters exist only after OnCreate, so no other method may run before it.
 */
#include "game/flow/LevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kestrune::managers {

void LevelManager::OnCreate() {
  PersistentSingleton::OnCreate();
  level.emplace("Level", 0);
  totalLevelsCompleted.emplace("Total_Level", 0);
}

std::optional<int> LevelManager::EntryAtLevel() const {
  if (playableLevel.empty()) {
    engine::log::Error("LevelManager has no playable levels");
    return std::nullopt;
  }
  // The size is cast to int so that a negative saved level compares as negative. The fallback to 0
  // holds for this call only; the saved counter is left as it is.
  int current = level->Value();
  if (current < 0 || current >= static_cast<int>(playableLevel.size())) {
    engine::log::Error("Saved level " + std::to_string(current) + " is outside the " +
                       std::to_string(playableLevel.size()) + " playable levels; level 0 is used");
    current = 0;
  }
  return playableLevel[static_cast<std::size_t>(current)];
}

int LevelManager::CurrentLevel() const {
  auto entry = EntryAtLevel();
  return entry ? *entry + 1 : -1;
}

int LevelManager::TotalLevels() const { return totalLevelsCompleted->Value(); }

void LevelManager::LoadLevel(int index) { world().LoadScene(index); }

void LevelManager::LoadNextLevel() {
  level->SetValue(level->Value() + 1);
  totalLevelsCompleted->SetValue(totalLevelsCompleted->Value() + 1);
  // With three entries, level 2 becomes 3 and wraps to 0, while the total keeps growing.
  if (level->Value() >= static_cast<int>(playableLevel.size())) level->SetValue(0);
  LoadLevel(level->Value());
}

void LevelManager::RestartLevel() {
  if (auto entry = EntryAtLevel()) LoadLevel(*entry);
}

}  // namespace kestrune::managers
