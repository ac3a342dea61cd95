/*
 * Measures how long the bot needs to reach the subscribers goal and prints the figures of each
 * location played. The fixture sets up the clock, pointer routing and scenes; PlayScene then loads
 * a scene, plays it and claims the reward, and the tests judge the result it returns. One test
 * holds the House to an hour, the disabled one goes through four locations in the same world.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/PointerRouter.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/WorldFixture.h"
#include "tests/integration/balance/BalanceBot.h"

namespace {

class BalanceTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
  }
  balance::LocationResult PlayScene(int scene, double limitSeconds) {
    world().LoadSceneNow(scene);
    balance::Bot bot(world());
    balance::LocationResult result = bot.Play(limitSeconds);
    std::printf("%s (location %d): %s after %.1f min, %d purchases, %d/%d subscribers, %.0f per tap, %.0f per second\n",
                result.location.c_str(), result.locationNumber, result.reached ? "goal reached" : "goal missed",
                result.seconds / 60.0, result.purchases, result.subscribers, result.goal, result.incomePerTap,
                result.incomePerSecond);
    // A missed goal is not failed here but left to the caller, which sees it in reached. The
    // result was filled in before the claim, so its figures do not include the reward.
    if (result.reached) {
      EXPECT_TRUE(bot.ClaimReward());
    }
    return result;
  }
};

TEST_F(BalanceTest, TheHouseGoalIsReachedWithinAnHourOfSteadyPlay) {
  balance::LocationResult house = PlayScene(scenes::kHouse, 3600.0);
  EXPECT_TRUE(house.reached);
  // The saved progress is compared as exact text, so a change in key order or spacing fails this
  // as much as a changed flag.
  EXPECT_EQ(engine::services().prefs().GetString("_tutorialShowed"),
            R"({"Start":true,"FirstUpgrade":true,"EnergyBooster":true,"Task":true,"Shop":true,"NewLocation":false,"SubscribersFull":false})")
      << "the bot walked the tutorial on the way";
  EXPECT_LE(house.seconds, 3600.0);
  EXPECT_GE(house.subscribers, 10000);
}

// The figures of the whole game, for tuning; run by hand from an optimised build with
// --gtest_also_run_disabled_tests.
TEST_F(BalanceTest, DISABLED_EveryLocationInTurn) {
  for (int scene : {scenes::kHouse, scenes::kForest, scenes::kGym, scenes::kMinecraft}) {
    balance::LocationResult result = PlayScene(scene, 6 * 3600.0);
    // Stops at the first missed goal, so no later location is played from an unfinished one.
    ASSERT_TRUE(result.reached) << result.location;
  }
}

}  // namespace
