/*
 * Lets the bot play four locations one after another in the same world and writes each sample it
 * reports as a CSV row. The fixture prepares the clock, pointer routing and scene list, which must
 * be in place before a scene is loaded and buttons are pressed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/PointerRouter.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/WorldFixture.h"
#include "tests/integration/balance/BalanceBot.h"

namespace {

// The designer's report: every location in turn, sampled every few seconds of game time, with each
// purchase, as one CSV. scripts/balance-report.sh runs it from an optimised build and draws the charts.
class BalanceReport : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // A fixed date and hour keep the figures independent of when the report is run.
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
  }
};

TEST_F(BalanceReport, DISABLED_EveryLocationSampled) {
  const char* out = std::getenv("TORBEK_BALANCE_REPORT");
  // This must stop the test before the stream is built, because a file name may not be null.
  ASSERT_NE(out, nullptr) << "set TORBEK_BALANCE_REPORT to the CSV file to write";
  std::ofstream csv(out);
  csv << "location,seconds,coins,incomePerSecond,incomePerTap,subscribers,goal,purchase\n";
  for (int scene : {scenes::kHouse, scenes::kForest, scenes::kGym, scenes::kMinecraft}) {
    world().LoadSceneNow(scene);
    // Each location gets a new bot, so timers and purchase counts start afresh while the world
    // carries on.
    balance::Bot bot(world());
    bot.SetObserver([&](const balance::Sample& s) {
      csv << s.location << ',' << s.seconds << ',' << s.coins << ',' << s.incomePerSecond << ',' << s.incomePerTap
          << ',' << s.subscribers << ',' << s.goal << ',' << (s.purchase ? 1 : 0) << '\n';
    });
    // The limit is six hours of game time, 21600 seconds, not of running time.
    balance::LocationResult result = bot.Play(6 * 3600.0);
    std::printf("%s: %s after %.1f min, %d purchases\n", result.location.c_str(),
                result.reached ? "goal reached" : "goal missed", result.seconds / 60.0, result.purchases);
    ASSERT_TRUE(result.reached) << result.location;
    EXPECT_TRUE(bot.ClaimReward());
  }
}

}  // namespace
