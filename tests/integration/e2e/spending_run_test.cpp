#include <gtest/gtest.h>

#include <string>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

// A player who has been through the booster tutorial (its two flags set in the save) takes the offer
// that arrives, buys it with gems, sees the tap income triple, buys an improvement and claims a quest.
TEST(SpendingRun, AnOfferArrivesIsBoughtTriplesTapsAndGemsBuyAnImprovementAndAQuestPays) {
  auto dir = FreshDataDir("spending");
  auto setup = RunGame(dir, "click AcceptButton\nrun 6\nquit\n");
  ASSERT_EQ(setup.exitCode, 0) << setup.rawOutput << setup.errors;
  {
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    testing_support::WriteFinishedTutorial(*opened.store);
    opened.store->Set("boosterCanBeShowed", std::string("true"));
    opened.store->Set("tutorForHC", std::string("true"));
  }
  // With seed 2 the first offer is the tap booster; holding the play area keeps interstitials away.
  const std::string script =
      "down 0.5 0.6\nrun 26\nup\nrun 1\nstate\n"
      "click TapIncomeBooster3xOffer\nrun 1\nclick BoosterBuyButton\nrun 1\nstate\n"
      "click ImprovementsButton\nrun 1\n"
      "click Canvas/Popups/ImprovementsPopup/Panel/List/IncreaseTapIncome/BuyButton\nrun 1\n"
      "click ImprovementsCloseButton\nrun 1\nstate\n"
      "click QuestButton\nrun 1\n"
      "click Canvas/Popups/QuestPopup/Panel/Quests/SpendHardValueQuest/Quest/ClaimButton\nrun 1\nstate\n";
  auto run = RunGame(dir, script, {"--seed", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;
  auto states = run.All("scene");
  ASSERT_EQ(states.size(), 4u) << run.rawOutput;
  const auto& before = *states[0];
  const auto& boosted = *states[1];
  const auto& improved = *states[2];
  const auto& claimed = *states[3];
  EXPECT_EQ(before["boosters"], nlohmann::json::array());
  EXPECT_EQ(boosted["boosters"][0]["type"], "TapIncomeBooster3x");
  EXPECT_EQ(boosted["hardCurrency"], before["hardCurrency"].get<int>() - 15);
  EXPECT_DOUBLE_EQ(boosted["incomePerTap"].get<double>(), 3 * before["incomePerTap"].get<double>());
  EXPECT_EQ(improved["hardCurrency"], boosted["hardCurrency"].get<int>() - 10);
  EXPECT_GT(improved["incomePerTap"].get<double>(), boosted["incomePerTap"].get<double>());
  ASSERT_EQ(improved["quests"].size(), 3u);
  EXPECT_EQ(improved["quests"][1]["type"], "SpendHardValue");
  EXPECT_EQ(improved["quests"][1]["complete"], true) << "25 gems spent of the 10 asked";
  EXPECT_GT(claimed["coins"].get<double>(), improved["coins"].get<double>() + 100) << "the quest paid its coins";
  ASSERT_EQ(claimed["quests"].size(), 3u) << "a new quest took its place";
  for (const auto& quest : claimed["quests"]) {
    if (quest["type"] == "SpendHardValue") {
      EXPECT_EQ(quest["complete"], false) << "a paid quest is gone";
    }
  }
}

}  // namespace
