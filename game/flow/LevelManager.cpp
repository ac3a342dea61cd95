#include "game/flow/LevelManager.h"

#include "engine/core/World.h"
#include "game/flow/ArgumentOutOfRange.h"

namespace kestrune::managers {

void LevelManager::OnCreate() {
  PersistentSingleton::OnCreate();
  level.emplace("Level", 0);
  totalLevelsCompleted.emplace("Total_Level", 0);
}

int LevelManager::EntryAtLevel() const {
  int current = level->Value();
  if (current < 0 || current >= static_cast<int>(playableLevel.size())) {
    flow_detail::ThrowArgumentOutOfRange("level", current);
  }
  return playableLevel[static_cast<std::size_t>(current)];
}

int LevelManager::CurrentLevel() const { return EntryAtLevel() + 1; }

int LevelManager::TotalLevels() const { return totalLevelsCompleted->Value(); }

void LevelManager::LoadLevel(int index) { world().LoadScene(index); }

void LevelManager::LoadNextLevel() {
  level->SetValue(level->Value() + 1);
  totalLevelsCompleted->SetValue(totalLevelsCompleted->Value() + 1);
  if (level->Value() >= static_cast<int>(playableLevel.size())) level->SetValue(0);
  LoadLevel(level->Value());
}

void LevelManager::RestartLevel() { LoadLevel(EntryAtLevel()); }

}  // namespace kestrune::managers
