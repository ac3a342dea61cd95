/*
 * Follows boosters from offer to purchase, run, end and resume, and checks the timers, the
 * balance, the tap income and the order of events. Most tests enter the fixture's scene, show an
 * offer and start it, either through the popup, which charges the price, or through StartByType,
 * which grants time directly. An offer has to be shown before it can start. The later tests leave
 * the scene or reset the world to see what the saved time gives back, and clear the event log
 * first so that only the new phase counts.
 */
#include "game/boosters/Booster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/dialogs/DialogManager.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "tests/game/boosters/BoostersFixture.h"

namespace boosters_test {
namespace {

using kestrune::Booster;
using kestrune::BoostType;
using kestrune::HardValueImprovementsType;
using Strings = std::vector<std::string>;

struct TimerTextCase {
  float seconds;
  const char* shown;
};

// Fractions are cut off, so 59.9 s shows as 00:59. There is no hour part, so 4500 s shows as
// 75:00, and a timer slightly below zero shows as 00:00.
TEST(BoosterTimerText, MinutesAndSecondsWithMinutesNeverWrapped) {
  for (TimerTextCase c : {TimerTextCase{60.0f, "01:00"}, {61.0f, "01:01"}, {90.0f, "01:30"}, {59.9f, "00:59"},
                          {4500.0f, "75:00"}, {0.0f, "00:00"}, {-0.5f, "00:00"}}) {
    EXPECT_EQ(Booster::TimerText(c.seconds), c.shown) << c.seconds;
  }
}

struct UnitCase {
  BoostType type;
  float seconds;
  int sent;
};

// The texts say minutes for three boosters and seconds for the combined one; the number follows.
TEST(BoosterDuration, IsSentInTheUnitOfTheDescription) {
  // In minutes, 61 s gives 1 and 150 s gives 3, so a small excess is dropped and a half goes up.
  // 20 s gives 1 rather than 0, so a short boost is not described as lasting no time. The combined
  // booster's seconds pass through as they are.
  for (UnitCase c : {UnitCase{BoostType::EnergyBooster, 60.0f, 1}, {BoostType::EnergyBooster, 61.0f, 1},
                     {BoostType::TapIncomeBooster3x, 150.0f, 3}, {BoostType::PassiveIncomeBooster3x, 180.0f, 3},
                     {BoostType::TapIncomeBooster3x, 20.0f, 1}, {BoostType::PassiveAndTapIncome30x, 30.0f, 30},
                     {BoostType::PassiveAndTapIncome30x, 60.0f, 60}, {BoostType::PassiveAndTapIncome30x, 75.0f, 75}}) {
    EXPECT_EQ(Booster::DurationInDescriptionUnit(c.type, c.seconds), c.sent)
        << kestrune::hc_kestrune_core::EnumName(c.type) << " " << c.seconds;
  }
}

class BoosterTest : public BoostersFixture {};

TEST_F(BoosterTest, BuyingFromThePopupStartsTheBoosterAndItsEventsComeInOrder) {
  Enter();
  Booster& disco = Show(BoostType::PassiveAndTapIncome30x);
  EXPECT_EQ(disco.timerText->text, "00:30") << "the base time before the first run";
  Press(BoostType::PassiveAndTapIncome30x);
  ASSERT_TRUE(popup().IsActive());
  EXPECT_EQ(popup().price(), 50);
  popup().buyButton->onClick.Raise();

  EXPECT_FALSE(popup().IsActive());
  // The starting balance of 110 less the price of 50.
  EXPECT_EQ(hard().CoinsAmount(), 60);
  EXPECT_TRUE(disco.IsActive());
  EXPECT_TRUE(disco.timer->activeSelf());
  EXPECT_FALSE(disco.gameObject().GetComponent<engine::ui::Button>()->interactable);
  // The event for the booster type comes before the income events, and the end raises its events
  // in the same order.
  EXPECT_EQ(events_, (Strings{"Boost PassiveAndTapIncome30x on", "Passive 30 on", "Tap 30 on"}));
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 300.0f);

  Seconds(10);
  EXPECT_EQ(disco.timerText->text, "00:20");
  // Together with the 10 s above this makes the whole 30 s bought.
  Seconds(20);
  EXPECT_FALSE(disco.IsActive());
  EXPECT_EQ(events_, (Strings{"Boost PassiveAndTapIncome30x on", "Passive 30 on", "Tap 30 on",
                              "Boost PassiveAndTapIncome30x off", "Passive 30 off", "Tap 30 off"}));
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 10.0f);
  EXPECT_EQ(disco.gameObject().GetComponent<engine::Animation>()->playingClip(), "Dissappear");
  // The length of the leaving clip. The booster has ended by now, but its object stays active
  // until the clip has played.
  Seconds(0.5);
  EXPECT_FALSE(disco.gameObject().activeSelf()) << "an ended booster leaves the screen";
}

TEST_F(BoosterTest, ASecondStartAddsItsTimeAndRaisesNothing) {
  Enter();
  Booster& tapBooster = Show(BoostType::TapIncomeBooster3x);
  ASSERT_TRUE(Booster::StartByType(BoostType::TapIncomeBooster3x, 60.0f));
  Seconds(10);
  ASSERT_TRUE(Booster::StartByType(BoostType::TapIncomeBooster3x, 60.0f));
  // 60 s less the 10 s already run leaves 50, and the second 60 brings it to 110, shown below as
  // 01:50.
  EXPECT_FLOAT_EQ(tapBooster.timeLeft(), 110.0f);
  EXPECT_EQ(events_, (Strings{"Boost TapIncomeBooster3x on", "Tap 3 on"}));
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 30.0f) << "the multiplier is not doubled";
  EXPECT_EQ(tapBooster.timerText->text, "01:50");
}

TEST_F(BoosterTest, TapAndCombinedBoostersAddTheirMultipliersAndEachEndTakesOnlyItsOwn) {
  Enter();
  Show(BoostType::TapIncomeBooster3x);
  Show(BoostType::PassiveAndTapIncome30x);
  Booster::StartByType(BoostType::TapIncomeBooster3x, 20.0f);
  Booster::StartByType(BoostType::PassiveAndTapIncome30x, 10.0f);
  // Each wait counts from the previous check, not from the start.
  struct Check {
    double after;
    float perTap;
  };
  double elapsed = 0.0;
  // At 0 s a base of 10 times 3 + 30 gives 330. At 10 s the combined booster has ended and 10
  // times 3 gives 30, and at 20 s both have ended and the base is left.
  for (Check c : {Check{0.0, 330.0f}, Check{10.0, 30.0f}, Check{10.0, 10.0f}}) {
    Seconds(c.after);
    elapsed += c.after;
    EXPECT_FLOAT_EQ(tap().IncomePerTap(), c.perTap) << "after " << elapsed << " s";
  }
}

TEST_F(BoosterTest, AShortBalanceBuysNothingAndAnExactOneBuys) {
  Enter();
  Booster& energy = Show(BoostType::EnergyBooster);
  // CanBuy takes the money as well as answering, so this call spends 101 of the starting 110.
  hard().CanBuy(hard().CoinsAmount() - 9);  // leaves 9, one short of the price of 10
  Press(BoostType::EnergyBooster);
  EXPECT_FALSE(popup().buyButton->interactable);
  // Calls the purchase directly, past the disabled button, so the payment check inside it is
  // tested too.
  popup().Buy();
  EXPECT_FALSE(energy.IsActive()) << "nothing is granted when the payment failed";
  EXPECT_EQ(hard().CoinsAmount(), 9);
  EXPECT_TRUE(events_.empty());

  hard().Add(1);
  EXPECT_TRUE(popup().buyButton->interactable) << "a change of the balance re-checks the price";
  popup().buyButton->onClick.Raise();
  EXPECT_TRUE(energy.IsActive());
  EXPECT_EQ(hard().CoinsAmount(), 0);
  EXPECT_EQ(events_, (Strings{"Boost EnergyBooster on", "Energy on"}));
}

TEST_F(BoosterTest, AnIgnoredOfferLeavesAfterItsWindowAndTakesNoPressOnItsWayOut) {
  Enter();
  Booster& passive = Show(BoostType::PassiveIncomeBooster3x);
  // Stops a second short of the window, so the offer is still up. The next second carries it past
  // the end.
  Seconds(Booster::kTimerLiveMax - 1.0);
  EXPECT_FALSE(passive.isLeaving());
  Seconds(1.0);
  ASSERT_TRUE(passive.isLeaving());
  EXPECT_FALSE(passive.gameObject().GetComponent<engine::ui::Button>()->interactable);
  Press(BoostType::PassiveIncomeBooster3x);
  EXPECT_FALSE(popup().IsActive()) << "a press while leaving opens nothing";
  // A leaving offer cannot be started by type either, and the call reports this by returning
  // false.
  EXPECT_FALSE(Booster::StartByType(BoostType::PassiveIncomeBooster3x, 60.0f));
  Seconds(0.5);
  EXPECT_FALSE(passive.gameObject().activeSelf());
  EXPECT_TRUE(events_.empty());
}

TEST_F(BoosterTest, APurchaseForAnOfferThatHasGoneChargesNothing) {
  Enter();
  Show(BoostType::EnergyBooster);
  Press(BoostType::EnergyBooster);
  int balance = hard().CoinsAmount();
  // Hides the offer while the popup still stands open for it. Buy then has nothing to start, and
  // the unchanged balance shows that it does not take the money first.
  booster(BoostType::EnergyBooster).gameObject().SetActive(false);
  popup().Buy();
  EXPECT_EQ(hard().CoinsAmount(), balance);
  EXPECT_TRUE(events_.empty());
}

TEST_F(BoosterTest, TheOpenPopupHoldsEveryWindowAndEveryShowStartsAFreshOne) {
  Enter();
  Booster& energy = Show(BoostType::EnergyBooster);
  Booster& tapBooster = Show(BoostType::TapIncomeBooster3x);
  Seconds(30);
  Press(BoostType::EnergyBooster);
  // Longer than what is left of the 40 s window. The tap offer has used 30 s, so with the popup
  // holding the timers about 10 s must remain, give or take the frames that Show runs.
  Seconds(60);
  EXPECT_NEAR(tapBooster.timerLive(), 10.0f, 2 * kStep) << "no window runs while the popup is open";
  popup().ClosePopup();
  // This offer has also used up part of its window, so switching it off and on shows that the
  // timer starts again from full.
  energy.gameObject().SetActive(false);
  Show(BoostType::EnergyBooster);
  EXPECT_NEAR(energy.timerLive(), Booster::kTimerLiveMax, 2 * kStep) << "shown again with its whole window";
}

TEST_F(BoosterTest, ImprovementsLengthenTheBoostersTheirTextsName) {
  Enter();
  Booster& disco = Show(BoostType::PassiveAndTapIncome30x);
  Booster& energy = Show(BoostType::EnergyBooster);
  using HVU = kestrune::HardValueUpgrades;
  // One level is worth 10 percent of the 30 s base, or 3 s, so two levels give 36 s. Had the
  // second been taken from the lengthened time, the result would be 36.3.
  HVU::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePercentForBoostMode, 10);
  HVU::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePercentForBoostMode, 10);
  EXPECT_FLOAT_EQ(disco.Timer(), 36.0f) << "each level adds its percent of the base time";
  EXPECT_FLOAT_EQ(energy.Timer(), 120.0f) << "disco power lengthens only the combined booster";
  // Lengthens both boosters by 25 percent of their own base: 120 s gains 30, and 30 s gains 7.5 on
  // top of the 36 it already has.
  HVU::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseBoostModeTime, 25);
  EXPECT_FLOAT_EQ(energy.Timer(), 150.0f);
  EXPECT_FLOAT_EQ(disco.Timer(), 43.5f);

  // Bought while the tap offer is hidden: the menu keeps it beside the offer, read when it shows.
  Booster::ApplyImprovement(BoostType::TapIncomeBooster3x, HardValueImprovementsType::IncreaseBoostModeTime, 50);
  // The 25 comes from the event above, raised while this offer was still hidden, and the 50 from
  // the direct call: 120 times 1.75 is 210.
  EXPECT_FLOAT_EQ(Show(BoostType::TapIncomeBooster3x).Timer(), 210.0f) << "120 s and 25 + 50 percent";
}

TEST_F(BoosterTest, ARunningBoosterEndsWithItsSceneAndResumesWithTheTimeAwayTakenOff) {
  Enter(2);
  Show(BoostType::PassiveAndTapIncome30x);
  Booster::StartByType(BoostType::PassiveAndTapIncome30x, 30.0f);
  Seconds(5);
  // Drops the start events, so the comparison after the scene change sees only what leaving
  // raises.
  events_.clear();
  world().RegisterScene(3, "Other", [](engine::Scene& s) { s.CreateObject("Nothing"); });
  world().LoadSceneNow(3);
  Steps(1);
  EXPECT_EQ(events_, (Strings{"Boost PassiveAndTapIncome30x off", "Passive 30 off", "Tap 30 off"}))
      << "leaving the scene ends the boost theme and the hero's dance";

  events_.clear();
  // Of the 30 s bought, 5 ran in the scene and 10 pass here, which leaves the 15 checked below.
  // The tolerance of two steps covers the frames run on entering and showing.
  engine::services().clock().Advance(std::chrono::seconds(10));
  Enter(2);
  // The scene has been loaded anew, so the booster is looked up again.
  Booster& disco = Show(BoostType::PassiveAndTapIncome30x);
  EXPECT_TRUE(disco.IsActive()) << "the paid time carries on";
  EXPECT_NEAR(disco.timeLeft(), 15.0f, 2 * kStep);
  EXPECT_EQ(events_, (Strings{"Boost PassiveAndTapIncome30x on", "Passive 30 on", "Tap 30 on"}));
  EXPECT_FLOAT_EQ(tap().IncomePerTap(), 300.0f);
}

TEST_F(BoosterTest, TimeLeftIsSavedWhileRunningSoACrashLosesAtMostASecond) {
  Enter();
  Show(BoostType::EnergyBooster);
  Booster::StartByType(BoostType::EnergyBooster, 120.0f);
  Seconds(20.5);
  // A crash: the world goes without its scene being left, and a new game reads the save.
  std::string saved = engine::services().prefs().GetString("boosterTimeLeftEnergyBooster", "");
  // With exceptions turned off, bad text gives a value that is not an object, so the assertion
  // fails and prints the text instead of the parser throwing.
  auto record = nlohmann::json::parse(saved, nullptr, false);
  ASSERT_TRUE(record.is_object()) << saved;
  // 20.5 s of 120 leave 99.5 s. The allowed 1000 ms around 100000 accepts a record written up to
  // about a second before the crash.
  EXPECT_NEAR(record.value("leftMs", 0LL), 100000, 1000) << saved;
}

TEST_F(BoosterTest, ATimeAwayLongerThanTheRunEndsItQuietly) {
  Enter();
  Show(BoostType::EnergyBooster);
  Booster::StartByType(BoostType::EnergyBooster, 30.0f);
  ResetWorld();
  // The routing belongs to a world, so the new one needs it installed again.
  engine::ui::InstallPointerRouting(world());
  events_.clear();
  // Five minutes is well past the 30 s bought, so there is no time left to resume.
  engine::services().clock().Advance(std::chrono::minutes(5));
  Enter();
  Booster& energy = Show(BoostType::EnergyBooster);
  EXPECT_FALSE(energy.IsActive());
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace boosters_test
