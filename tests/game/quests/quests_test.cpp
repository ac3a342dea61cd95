/*
 * Checks how quests are drawn, restored, advanced and paid. The first test calls InitQuest
 * directly with a table of inputs. The others enter a scene, in most cases after writing a saved
 * panel with SavePanel, then drive it through taps, counter changes and raised events and read
 * back cards, badge, balances and the saved list. Saved values must be in place before Enter,
 * because the controller restores the panel as the scene starts. Where a kind is drawn freely, the
 * tests pin down just what it must not be.
 */
#include "game/quests/QuestsController.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "game/boosters/Booster.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "tests/game/quests/QuestsFixture.h"

namespace quests_test {
namespace {

using Controller = kestrune::quests::QuestsController;
using Kinds = std::vector<QuestType>;

// The type, location number, income and coin balance go in; the last three numbers are expected
// out. Rows are filled by position, so the field order is part of the table.
struct DrawCase {
  QuestType type;
  int n;
  double income;
  double balance;
  long long progress, goal, reward;
};

TEST(QuestDraw, GoalsAndRewardsFollowTheLocationNumberAndTheIncome) {
  // Spending coins asks for 300 times the income and pays a fifth of that: 2.5 gives 750 and 150.
  // Holding coins starts from the balance without its fraction and adds the same 300 times: 1000.7
  // at income 2 gives 1000 and 1600, and the reward of 60 is a tenth of the 600 added.
  const std::vector<DrawCase> cases{
      {QuestType::TapQuest100x, 1, 2.0, 0.0, 0, 100, 1},
      {QuestType::TapQuest100x, 4, 2.0, 0.0, 0, 100, 7},
      {QuestType::TapQuest200x, 3, 2.0, 0.0, 0, 200, 6},
      {QuestType::TapQuest400x, 2, 2.0, 0.0, 0, 400, 6},
      {QuestType::UseEnergyBoost, 3, 2.0, 0.0, 0, 1, 8},
      {QuestType::SpendSoftValue, 1, 2.5, 0.0, 0, 750, 150},
      {QuestType::SpendHardValue, 2, 2.0, 0.0, 0, 20, 600},
      {QuestType::HaveAmountOfSoftValue, 1, 2.0, 1000.7, 1000, 1600, 60},
      // No income yet: a goal of 0 would pay for nothing.
      {QuestType::SpendSoftValue, 1, 0.0, 0.0, 0, 1, 1},
      {QuestType::HaveAmountOfSoftValue, 1, 0.0, 50.0, 50, 51, 1},
      // Late-game incomes no longer fit 32 bits.
      {QuestType::SpendSoftValue, 4, 1e10, 0.0, 0, 3'000'000'000'000, 600'000'000'000},
  };
  for (const DrawCase& c : cases) {
    Controller::Draw d = Controller::InitQuest(c.type, c.n, c.income, c.balance);
    std::string what = kestrune::hc_kestrune_core::EnumName(c.type) + " n=" + std::to_string(c.n);
    EXPECT_EQ(d.progress, c.progress) << what;
    EXPECT_EQ(d.goal, c.goal) << what;
    EXPECT_EQ(d.reward, c.reward) << what;
  }
  // Absurd amounts saturate instead of wrapping round, and the goal still lies ahead.
  Controller::Draw d = Controller::InitQuest(QuestType::HaveAmountOfSoftValue, 4, 1e300, 1e300);
  // Converting a double too large for long long is undefined, so the amount has to be capped
  // beforehand. The test leaves the exact cap open, but progress must stop below the goal, or the
  // quest would be complete when drawn.
  EXPECT_GT(d.progress, LLONG_MAX / 8);
  EXPECT_GT(d.goal, d.progress);
  EXPECT_GT(d.reward, 0);
}

class QuestsTest : public QuestsFixture {
 protected:
  // A saved panel as a previous run left it.
  void SavePanel(const std::string& list, std::initializer_list<std::pair<QuestType, std::array<long long, 3>>> kinds) {
    auto& prefs = engine::services().prefs();
    // The list holds enum numbers in panel order: [4,7,2] is TapQuest100x, UseBoost5x,
    // SpendHardValue. The numbers of each quest live under separate keys, so a test can damage one
    // part and leave the other sound.
    prefs.SetString("_questSaves", list);
    for (auto& [type, values] : kinds) {
      std::string kind = kestrune::hc_kestrune_core::EnumName(type);
      // Each triple is given as reward, progress, goal, so {600, 3, 10} is a quest at 3 of 10 that
      // pays 600.
      prefs.SetString(kind + "_reward", std::to_string(values[0]));
      prefs.SetString(kind + "_progress", std::to_string(values[1]));
      prefs.SetString(kind + "_progressMax", std::to_string(values[2]));
    }
  }
};

TEST_F(QuestsTest, AFreshGameStartsWithTheBoosterAndGemQuestsAndOneDrawn) {
  Enter({.passiveIncome = 2.0});
  Kinds kinds = PanelKinds();
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], QuestType::UseBoost5x);
  EXPECT_EQ(kinds[1], QuestType::SpendHardValue);
  // The third kind is drawn, so the test can only rule out the two already on the panel.
  EXPECT_NE(kinds[2], QuestType::UseBoost5x);
  EXPECT_NE(kinds[2], QuestType::SpendHardValue);
  EXPECT_EQ(Card(QuestType::UseBoost5x)->goal(), 1);
  EXPECT_EQ(Card(QuestType::UseBoost5x)->reward(), 2);
  EXPECT_EQ(Card(QuestType::SpendHardValue)->goal(), 10);
  EXPECT_EQ(Card(QuestType::SpendHardValue)->reward(), 600);
  EXPECT_FALSE(Card(QuestType::SpendHardValue)->isHardValue()) << "spending gems never pays gems";
  // The new panel is saved right after it is made; otherwise a restart could draw a different
  // third quest.
  EXPECT_EQ(engine::services().prefs().GetString("_questSaves"),
            "[7,2," + std::to_string(static_cast<int>(kinds[2])) + "]");
}

TEST_F(QuestsTest, TapQuestsCountRealTapsOncePerPress) {
  SavePanel("[4,7,2]", {{QuestType::TapQuest100x, {1, 0, 100}}, {QuestType::UseBoost5x, {2, 0, 1}},
                        {QuestType::SpendHardValue, {600, 0, 10}}});
  Enter();
  auto* quest = Card(QuestType::TapQuest100x);
  ASSERT_NE(quest, nullptr);
  // If press and release both counted, 99 taps would give 198 and the quest would already be
  // complete.
  for (int i = 0; i < 99; ++i) Tap();
  EXPECT_EQ(quest->progress(), 99) << "a press and its release are one tap";
  EXPECT_FALSE(quest->IsComplete());
  Tap();
  EXPECT_TRUE(quest->IsComplete());
  EXPECT_EQ(quest->progressText->text, "Complete");
  EXPECT_EQ(badge().amount, 1);
}

TEST_F(QuestsTest, AClaimPaysAndAQuestOfAnotherKindTakesItsPlace) {
  SavePanel("[5,7,2]", {{QuestType::TapQuest200x, {6, 200, 200}}, {QuestType::UseBoost5x, {2, 0, 1}},
                        {QuestType::SpendHardValue, {600, 0, 10}}});
  Enter({.location = kestrune::level_map::Locations::Gym});
  // The starting gems are read rather than assumed, so the check below measures just the payment.
  int gems = hard().CoinsAmount();
  auto* quest = Card(QuestType::TapQuest200x);
  ASSERT_TRUE(quest && quest->IsComplete()) << "complete before the restart, complete again";
  EXPECT_EQ(badge().amount, 1);
  quest->GetReward();
  EXPECT_EQ(hard().CoinsAmount(), gems + 6);
  EXPECT_EQ(badge().amount, 0);
  // The claimed card leaves the front, the two others move up in order, and the new quest goes in
  // at the end.
  Kinds kinds = PanelKinds();
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], QuestType::UseBoost5x);
  EXPECT_EQ(kinds[1], QuestType::SpendHardValue);
  auto saved = engine::services().prefs().GetString("_questSaves");
  EXPECT_EQ(saved, "[7,2," + std::to_string(static_cast<int>(kinds[2])) + "]");
  // No frame runs between the two claims, as with a double click, so the card itself has to
  // remember that it has paid.
  quest->GetReward();
  EXPECT_EQ(hard().CoinsAmount(), gems + 6) << "a card pays once";
}

TEST_F(QuestsTest, ACardFilledInBehindTheClosedPanelShowsItsStateWhenTheFirstOpeningFindsItsParts) {
  SavePanel("[5,7,2]", {{QuestType::TapQuest200x, {6, 200, 200}}, {QuestType::UseBoost5x, {2, 0, 1}},
                        {QuestType::SpendHardValue, {600, 3, 10}}});
  Enter({.panelHidden = true});
  // The cards were filled in while their panel was inactive; opening it is what lets them show
  // their values on the slider and button.
  controller().ShowPopup();
  Frames(1, kStep);
  auto* done = Card(QuestType::TapQuest200x);
  auto* half = Card(QuestType::SpendHardValue);
  auto claim = [](kestrune::quests::Quest* q) { return q->gameObject().GetComponentInChildren<engine::ui::Button>(true); };
  auto bar = [](kestrune::quests::Quest* q) { return q->gameObject().GetComponentInChildren<engine::ui::Slider>(true); };
  EXPECT_TRUE(claim(done)->interactable);
  EXPECT_FLOAT_EQ(bar(done)->value(), 1.0f);
  EXPECT_EQ(done->progressText->text, "Complete");
  EXPECT_FALSE(claim(half)->interactable);
  EXPECT_FLOAT_EQ(bar(half)->value(), 0.3f);
  EXPECT_EQ(half->progressText->text, "3/10");
}

struct DamagedCase {
  const char* name;
  const char* saved;
};

TEST_F(QuestsTest, ADamagedSavedListIsMendedToThreeDifferentOfferedKinds) {
  for (DamagedCase c : {DamagedCase{"Duplicates", "[4,4,7]"}, {"NeverOffered", "[0,7,2]"}, {"OutOfRange", "[99,7,2]"},
                        {"TooMany", "[4,5,6,7]"}, {"Empty", "[]"}, {"NotAList", "{\"a\":1}"}}) {
    // Rebuilding the fixture inside the test gives each list a new world. The framework's own
    // TearDown then pairs with the last SetUp made here.
    TearDown();
    SetUp();
    // Sound numbers are saved for kinds 4, 7 and 2, so in these cases it is the list that is at
    // fault.
    SavePanel(c.saved, {{QuestType::TapQuest100x, {1, 3, 100}}, {QuestType::UseBoost5x, {2, 0, 1}},
                        {QuestType::SpendHardValue, {600, 0, 10}}});
    Enter();
    Kinds kinds = PanelKinds();
    // This has to stop the test on failure, since the comparisons below index three entries.
    ASSERT_EQ(kinds.size(), 3u) << c.name;
    for (QuestType k : kinds) EXPECT_NE(k, QuestType::UpgradeObject) << c.name;
    EXPECT_NE(kinds[0], kinds[1]) << c.name;
    EXPECT_NE(kinds[0], kinds[2]) << c.name;
    EXPECT_NE(kinds[1], kinds[2]) << c.name;
  }
}

TEST_F(QuestsTest, ASavedQuestWithoutAGoalIsDrawnAfresh) {
  // Progress 0 of 0 would count as reached at once and offer a claim for nothing, so a goal of 0
  // is treated as no saved quest.
  SavePanel("[4,7,2]", {{QuestType::TapQuest100x, {0, 0, 0}}, {QuestType::UseBoost5x, {2, 0, 1}},
                        {QuestType::SpendHardValue, {600, 0, 10}}});
  Enter();
  auto* quest = Card(QuestType::TapQuest100x);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->goal(), 100);
  EXPECT_FALSE(quest->IsComplete());
  EXPECT_EQ(PanelKinds().size(), 3u);
}

TEST_F(QuestsTest, HoldingCoinsFollowsTheBalanceAndStaysCompleteOnceReached) {
  SavePanel("[3,7,2]", {{QuestType::UseBoost5x, {2, 0, 1}}, {QuestType::SpendHardValue, {600, 0, 10}}});
  engine::services().prefs().SetString("coinsAmount", "1000.0");
  // With a goal of 0 the quest is drawn anew from the balance: 1000 held plus 300 times the income
  // of 2 makes 1600.
  engine::services().prefs().SetString("HaveAmountOfSoftValue_progressMax", "0");
  Enter({.passiveIncome = 2.0});
  auto* quest = Card(QuestType::HaveAmountOfSoftValue);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->progress(), 1000);
  EXPECT_EQ(quest->goal(), 1600);
  coins().Buy(300);
  EXPECT_EQ(quest->progress(), 700) << "spending lowers it";
  // 700 plus 900 reaches 1600 exactly, so meeting the goal is enough. The next purchase leaves
  // 600, which must not undo it.
  coins().Add(900);
  EXPECT_TRUE(quest->IsComplete());
  coins().Buy(1000);
  EXPECT_TRUE(quest->IsComplete()) << "complete for good";
}

TEST_F(QuestsTest, OnlyABoosterStartAdvancesItsQuestAndCoinRewardsGrowWithTheImprovement) {
  Enter({.passiveIncome = 2.0});
  auto* boost = Card(QuestType::UseBoost5x);
  // The flag tells a start from an end. Next comes the start of another booster, which must not
  // count either; the third call has both the right kind and a start.
  kestrune::Booster::OnBoostActivated.Raise(kestrune::BoostType::PassiveAndTapIncome30x, false);
  EXPECT_EQ(boost->progress(), 0) << "an end advances nothing";
  kestrune::Booster::OnBoostActivated.Raise(kestrune::BoostType::TapIncomeBooster3x, true);
  EXPECT_EQ(boost->progress(), 0);
  kestrune::Booster::OnBoostActivated.Raise(kestrune::BoostType::PassiveAndTapIncome30x, true);
  EXPECT_TRUE(boost->IsComplete());

  auto* gems = Card(QuestType::SpendHardValue);
  kestrune::HardValueUpgrades::OnLevelUpgraded.Raise(kestrune::HardValueImprovementsType::IncreaseSoftValueFromQuests, 20);
  EXPECT_EQ(gems->PaidReward(), 720) << "600 coins and 20 percent";
  // This call spends the gems and does not just ask about them: it takes the quest from 0 to its
  // goal of 10.
  hard().CanBuy(10);
  ASSERT_TRUE(gems->IsComplete());
  double before = coins().CoinsAmount();
  gems->GetReward();
  EXPECT_DOUBLE_EQ(coins().CoinsAmount(), before + 720);
  // Twenty percent on 2 gems would be 2.4; the improvement applies to coin rewards.
  EXPECT_EQ(boost->PaidReward(), 2) << "gem rewards stay as they are";
}

}  // namespace
}  // namespace quests_test
