#pragma once
#include <optional>
#include <vector>

#include "game/core/SavableValue.h"
#include "game/core/SingleInstance.h"

namespace kestrune::managers {

// Maps a saved level counter to scene build indices. Survives scene loads.
class LevelManager : public hc_kestrune_core::PersistentSingleton<LevelManager> {
 public:
  // Designer list indexed by level number.
  std::vector<int> playableLevel;

  // The entry at the saved level, plus one, as a build index; -1 when playableLevel is empty.
  // A saved level past the list (the list was shortened since) is logged and level 0 is used.
  int CurrentLevel() const;
  int TotalLevels() const;
  // Loads the scene with this build index at the end of the frame, without a fade.
  void LoadLevel(int index);
  // Moves to the next level (back to 0 past the end) and loads the level number as a build index.
  void LoadNextLevel();
  // Loads the entry at the saved level itself.
  void RestartLevel();

  int Level() const { return level->Value(); }

  void OnCreate() override;

 private:
  std::optional<int> EntryAtLevel() const;

  std::optional<hc_kestrune_core::SavableValue<int>> level;
  std::optional<hc_kestrune_core::SavableValue<int>> totalLevelsCompleted;
};

}  // namespace kestrune::managers
