/*
 * Checks what tapping pays, driving the game from outside: upgrades, boosts and dialogs arrive as
 * raised events, touches through the fixture's press, hold and release helpers. The tests then
 * read the coin counter, the income per tap, the held state and the notices. Time advances in
 * fixed steps, with kSecond steps to a second, so the half-second and one-second limits can be hit
 * to the step. Enter() comes first in each test, because it brings up the scene whose objects the
 * later calls use.
 */
#include "game/economy/TapIncome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "services/haptics/Haptics.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using kestrune::Booster;
using kestrune::HardValueImprovementsType;
using kestrune::HardValueUpgrades;

class TapIncomeTest : public EconomyFixture {};

struct TapCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits,
  // as googletest demands.
  std::string name;
  int percent;
  // Multipliers switched on before the touch and left running until the end of the case.
  std::vector<int> boosts;
  int holdFrames;
  // Total on the counter after the release, starting from nothing, not the value of a single
  // payout.
  float coins;
};

class TapPayouts : public TapIncomeTest, public testing::WithParamInterface<TapCase> {};

// A full second held pays the whole income, so 2.5 seconds pay 2 x 12 = 24 and the remaining half
// second pays nothing. A release before half a second pays a quarter: 12 / 4 = 3, or 396 / 4 = 99
// with both boosts.
TEST_P(TapPayouts, PayTheIncomePerTapForHoldsAndAQuarterForQuickTaps) {
  const TapCase& c = GetParam();
  Enter();
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, c.percent);
  for (int m : c.boosts) Booster::OnTapIncomeBoostActivated.Raise(m, true);
  Hold(c.holdFrames);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), c.coins);
}

// Base income 10: with 20 percent a tap is worth 12, with the x3 and x30 boosts 12 x 33 = 396.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapPayouts,
    testing::Values(TapCase{"QuickTap", 20, {}, 1, 3.0f},
                    TapCase{"JustUnderHalfASecond", 20, {}, kSecond / 2 - 1, 3.0f},
                    TapCase{"HalfASecondIsNoLongerQuick", 20, {}, kSecond / 2, 0.0f},
                    TapCase{"OneSecondHold", 20, {}, kSecond, 12.0f},
                    TapCase{"TwoAndAHalfSeconds", 20, {}, kSecond * 5 / 2, 24.0f},
                    TapCase{"BoostedHold", 20, {3, 30}, kSecond, 396.0f},
                    TapCase{"BoostedQuickTap", 20, {3, 30}, 1, 99.0f},
                    TapCase{"NoPercent", 0, {}, kSecond, 10.0f}),
    [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// Unpaid hold time is kept across a release. The first hold leaves 38 steps, and 26 more make the
// 64 of a full second.
TEST_F(TapIncomeTest, HoldTimeCarriesOverFromOneHoldToTheNext) {
  Enter();
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, 20);
  Hold(38);  // 0.59 s: not quick, not yet a full second
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f);

  Press();
  Steps(26);  // the second hold completes the second
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 12.0f) << "the full payout comes during the second hold";
  // The second hold lasted 26 steps, below the 32 of half a second, so the quarter of 3 is added
  // to the 12 already paid.
  Release();
  Steps(1);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 15.0f) << "its release under half a second is a quick tap too";
}

TEST_F(TapIncomeTest, BoostsAddUpAndIncomeReturnsToNormalWhenTheLastEnds) {
  Enter();
  struct Step {
    int multiply;
    bool running;
    float perTap;
  };
  // Running multipliers are summed, not multiplied: 10 x (3 + 30) = 330. With none running the
  // factor is 1, not 0. The repeated end of the x30 boost must leave the sum alone, or the x3
  // started after it would not give 30 again.
  for (Step s : {Step{3, true, 30}, Step{30, true, 330}, Step{3, false, 300}, Step{30, false, 10},
                 Step{30, false, 10}, Step{3, true, 30}}) {
    Booster::OnTapIncomeBoostActivated.Raise(s.multiply, s.running);
    EXPECT_FLOAT_EQ(tap().IncomePerTap(), s.perTap) << s.multiply << (s.running ? " starts" : " ends");
  }
}

TEST_F(TapIncomeTest, AHoldStartsAndEndsWithNoticesAndADialogEndsIt) {
  Enter();
  std::vector<bool> notices;
  auto c = kestrune::TapIncome::OnTapDetected.Connect([&](bool held) { notices.push_back(held); });
  Press();
  // Ten steps would count as a quick tap on release, yet the dialog that ends this hold pays no
  // quarter either.
  Steps(10);
  EXPECT_TRUE(tap().isTapped());
  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorStartDialog);
  EXPECT_FALSE(tap().isTapped());
  Steps(kSecond);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f) << "nothing is paid after the dialog stopped the hold";
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
}

TEST_F(TapIncomeTest, ATouchWithTooLittleEnergyStartsNothing) {
  Enter();
  Press();
  Steps(10 * kSecond);  // energy runs out and the hold ends by itself
  Release();
  Steps(1);
  // Listening starts after the long hold is over, so its own notices stay out of the list.
  std::vector<bool> notices;
  auto c = kestrune::TapIncome::OnTapDetected.Connect([&](bool held) { notices.push_back(held); });
  float before = coins().CoinsAmount();
  // Guards the premise: if energy had not run low, the touch below would be accepted and the test
  // would prove nothing.
  ASSERT_LT(energy().energy(), 10.0f);
  Hold(1);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), before) << "no quick-tap payout without energy";
  EXPECT_EQ(notices, (std::vector<bool>{false, false})) << "the refused touch and the release both report an end";
}

TEST_F(TapIncomeTest, HoldFeedbackFollowsTheParticlesRhythmAndTheFinger) {
  Enter();
  int holdSounds = 0;
  auto c = AudioManager::OnSoundRequested.Connect([&](Sounds s) { holdSounds += s == Sounds::MoneyHoldSound; });
  engine::ParticleSystem& particles = *tap()._particles;
  engine::input().PushDown(0.25f, 0.75f);
  // One second at 0.25 seconds a cycle gives four cycles, each with one light pulse and one sound.
  Steps(kSecond);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_EQ(haptics::delivered().light, 4) << "one pulse per 0.25-second particle cycle";
  EXPECT_EQ(holdSounds, 4);
  // The pointer at a quarter across and a quarter up: canvas (270, 480), centre (540, 960).
  EXPECT_FLOAT_EQ(particles.rect().anchoredPosition.x, -270.0f);
  EXPECT_FLOAT_EQ(particles.rect().anchoredPosition.y, -480.0f);

  Release();
  Steps(1);
  // Looks at emission rather than playing, since particles already in the air may outlive the
  // release.
  EXPECT_FALSE(particles.isEmitting());
  EXPECT_EQ(haptics::delivered().continuousStops, 1);
  Steps(kSecond);
  EXPECT_EQ(holdSounds, 4) << "no feedback between holds";
}

TEST_F(TapIncomeTest, UpgradesRaiseTheSavedBaseIncome) {
  Enter();
  tap().IncreaseTapIncome(2.5f);
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 12.5f);
  EXPECT_TRUE(logs_.Contains("2.5"));
  // The event carries the kind of improvement, and tap income has to ignore the kinds that are not
  // its own.
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePassiveIncome, 50);
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 12.5f) << "another kind of improvement";
  EXPECT_EQ(engine::services().prefs().GetString("_tapIncome"), "12.5");

  // Entering again makes the value come from the saved text "12.5" instead of the base of 10.
  Enter();
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 12.5f) << "read back when the scene is entered again";
}

}  // namespace
}  // namespace economy_test
