/*
 * Checks a loader that reads the current level's scene in the background and holds it back until a
 * set time has passed. The save is written before Boot(), since the boot scene creates both the
 * level manager and the loader.
 */
#include "game/flow/LoadingScene.h"

#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "game/flow/LevelManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

class LoadingSceneTest : public flow_test::FlowFixture {};

TEST_F(LoadingSceneTest, LoadsTheCurrentLevelInTheBackgroundAndShowsItAfterTheSetTime) {
  bootHasLoadingScreen_ = false;
  engine::services().prefs().SetString("Level", "1");
  extra_[0] = [](engine::Scene& scene) {
    scene.CreateObject("LevelManager")->AddComponent<kestrune::managers::LevelManager>()->playableLevel = {1, 2};
    scene.CreateObject("Loader")->AddComponent<kestrune::system::LoadingScene>()->secondsToLoad = 2.0f;
  };
  Boot();
  Frames(3);
  auto load = world().FindAnywhere("Loader")->GetComponent<kestrune::system::LoadingScene>()->load();
  ASSERT_TRUE(load);
  // Level 1 selects entry 2 of {1, 2}, and one is added: scene 3.
  EXPECT_EQ(load->buildIndex, 3);
  EXPECT_FLOAT_EQ(load->progress, 0.9f) << "read, waiting to be let in";
  EXPECT_EQ(builds_[3], 0);
  // Three frames and 1.8 seconds stay short of the two-second limit; the next 0.2 seconds cross
  // it.
  Run(1.8);
  EXPECT_EQ(ActiveScene(), 0);
  Run(0.2);
  EXPECT_EQ(ActiveScene(), 3);
  EXPECT_TRUE(load->isDone);
}

TEST_F(LoadingSceneTest, WithoutALevelManagerNothingLoads) {
  bootHasLoadingScreen_ = false;
  extra_[0] = [](engine::Scene& scene) { scene.CreateObject("Loader")->AddComponent<kestrune::system::LoadingScene>(); };
  Boot();
  Run(3.0);
  EXPECT_EQ(ActiveScene(), 0);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "no LevelManager"));
}

}  // namespace
