#include <gtest/gtest.h>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

// A data folder whose save has been through the tutorial, so nothing waits on a dialog.
std::filesystem::path FinishedTutorialDir(const std::string& name) {
  auto dir = FreshDataDir(name);
  auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
  EXPECT_NE(opened.store, nullptr) << opened.message;
  if (opened.store) testing_support::WriteFinishedTutorial(*opened.store);
  return dir;
}

// Holding the play area earns taps and drains energy; income keeps coming each second.
TEST(EconomyRun, HoldingThePlayAreaEarnsCoinsAndSpendsEnergy) {
  auto dir = FinishedTutorialDir("hold");
  auto run = RunGame(dir, "click AcceptButton\nrun 6\nstate\ndown 0.5 0.55\nrun 3\nstate\nup\nrun 2\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;
  auto states = run.All("scene");
  ASSERT_EQ(states.size(), 3u);
  const auto& before = *states[0];
  const auto& held = *states[1];
  const auto& after = *states[2];
  ASSERT_EQ(before["scene"], 2);
  EXPECT_EQ(before["hardCurrency"], 110);
  EXPECT_EQ(before["energy"], 100.0);
  EXPECT_GT(held["coins"].get<double>(), before["coins"].get<double>() + 3 * before["incomePerSecond"].get<double>())
      << "three seconds of holding pay more than passive income alone";
  EXPECT_LT(held["energy"].get<double>(), 100.0);
  EXPECT_GT(after["energy"].get<double>(), held["energy"].get<double>()) << "energy refills once the hold ends";
}

// Time away is paid as an offer on return, once offline payouts have been unlocked.
TEST(EconomyRun, TimeAwayIsOfferedOnReturnAndCollected) {
  auto dir = FinishedTutorialDir("away");
  auto setup = RunGame(dir, "click AcceptButton\nrun 6\nquit\n");
  ASSERT_EQ(setup.exitCode, 0) << setup.rawOutput << setup.errors;
  {
    // The tutorial's task dialog is what unlocks offline payouts; this player has seen it.
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    opened.store->Set("afkIncomeCanBeShowed", std::string("true"));
  }

  auto run = RunGame(dir,
                     "run 6\nstate\nfocus lost\nclock +600\nfocus gained\nrun 1\nstate\n"
                     "inspect Canvas/Popups/AFKIncomePopup/Panel/Amount\n"
                     "click CollectButton\nrun 1\nstate\n",
                     {"--culture", "en-US"});
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;
  auto states = run.All("scene");
  ASSERT_EQ(states.size(), 3u);
  const auto& before = *states[0];
  const auto& offered = *states[1];
  const auto& collected = *states[2];
  EXPECT_EQ(before["popups"], nlohmann::json::array());
  ASSERT_EQ(offered["popups"], nlohmann::json::array({"AFKIncomePopup"}));
  double perSecond = before["incomePerSecond"].get<double>();
  auto amount = run.First("text");
  ASSERT_NE(amount, nullptr) << run.rawOutput;
  EXPECT_EQ((*amount)["text"], std::to_string(static_cast<int>(600 * perSecond)) + ".0") << "the coins format";
  EXPECT_EQ(collected["popups"], nlohmann::json::array());
  EXPECT_GE(collected["coins"].get<double>(), offered["coins"].get<double>() + 600 * perSecond);
}

}  // namespace
