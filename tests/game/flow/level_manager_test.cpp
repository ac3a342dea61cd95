/*
 * Checks how the saved level number picks a scene. The number indexes a list of playable entries,
 * but the methods use it differently: one reports the entry plus one, one loads the new number
 * itself, and one loads the entry unchanged. Make() writes the save before it creates the manager.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Services.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using kestrune::managers::LevelManager;

class LevelManagerTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // Scene 0 reads this flag when it is built, so setting it after the base setup is early
    // enough.
    bootHasLoadingScreen_ = false;
  }
  LevelManager* Make(std::vector<int> playable, int savedLevel) {
    engine::services().prefs().SetString("Level", std::to_string(savedLevel));
    // Starts in scene 5, which is no test's expected destination, so an arrival cannot be mistaken
    // for staying put.
    world().LoadSceneNow(5);
    engine::World::Construction scope(world());
    auto* levels = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
    levels->playableLevel = std::move(playable);
    return levels;
  }
  std::string Saved(const char* key) { return engine::services().prefs().GetString(key); }
};

TEST_F(LevelManagerTest, CurrentLevelIsTheEntryAtTheSavedLevelPlusOne) {
  struct Case {
    std::vector<int> playable;
    int level;
    int current;
  } cases[] = {
      {{1, 2}, 1, 3},
      {{1, 2}, 0, 2},
      {{1, 2}, 5, 2},  // a list shortened since the save: level 0 is used
      {{}, 0, -1},
  };
  for (const Case& c : cases) {
    Relaunch(false);
    EXPECT_EQ(Make(c.playable, c.level)->CurrentLevel(), c.current) << "level " << c.level;
  }
}

TEST_F(LevelManagerTest, NextLevelCountsAndWrapsAndLoadsTheLevelNumberAsABuildIndex) {
  struct Case {
    // With three entries, level 2 goes to (2 + 1) % 3 = 0, while the total still rises from 4 to
    // 5.
    int level;
    int loaded;
  } cases[] = {{0, 1}, {1, 2}, {2, 0}};
  for (const Case& c : cases) {
    Relaunch(false);
    engine::services().prefs().SetString("Total_Level", "4");
    LevelManager* levels = Make({1, 2, 3}, c.level);
    levels->LoadNextLevel();
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.loaded) << "from level " << c.level;
    EXPECT_EQ(Saved("Level"), std::to_string(c.loaded));
    EXPECT_EQ(Saved("Total_Level"), "5");
    EXPECT_EQ(levels->TotalLevels(), 5);
  }
}

TEST_F(LevelManagerTest, RestartLoadsTheEntryItselfAndTheManagerOutlivesTheScene) {
  // Level 1 selects entry 4, and scene 4 is loaded, without the plus one that CurrentLevel() adds.
  LevelManager* levels = Make({3, 4}, 1);
  levels->RestartLevel();
  Frames(1);
  EXPECT_EQ(ActiveScene(), 4);
  EXPECT_EQ(LevelManager::Instance(), levels) << "kept across the load";
}

}  // namespace
