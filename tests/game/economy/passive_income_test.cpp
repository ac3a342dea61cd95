/*
 * Covers income that arrives without tapping: the payout each second, its text, and the offer made
 * after time away. Online, a timer pays into the coin counter unless a dialog has blocked it, and
 * upgrades and boosters change the rate through static events. Offline, losing focus or leaving
 * the scene stores a time stamp, and regaining focus or entering a scene turns the gap into
 * seconds, which are capped and handed to the popup. The tests move the service clock between
 * these two points, independently of the frames they step.
 */
#include "game/economy/PassiveIncome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/culture/Culture.h"
#include "game/core/format/DateStamp.h"
#include "game/economy/EconomyText.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using kestrune::Booster;
using kestrune::HardValueImprovementsType;
using kestrune::HardValueUpgrades;
using kestrune::level_map::Locations;

class PassiveIncomeTest : public EconomyFixture {
 protected:
  static Design PerSecond(float income) {
    Design d;
    d.passiveIncome = income;
    return d;
  }
};

TEST_F(PassiveIncomeTest, PaysOnceAFullSecondHasPassedAndDropsTheExcess) {
  Enter(PerSecond(10));  // the first frame counts as well
  // Entry already ran one frame, so this makes 64, exactly one second, and nothing is paid. The
  // 65th frame pays 10, the timer starts from zero, and the next 65 frames pay again.
  Steps(kSecond - 1);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f) << "exactly one second is not yet more than one";
  Steps(1);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 10.0f);
  Steps(kSecond + 1);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 20.0f);
}

TEST_F(PassiveIncomeTest, PausesFromADialogStartUntilTheNextTutorialStepEnds) {
  Enter(PerSecond(10));
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorStartDialog);
  Steps(3 * kSecond);
  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorStartDialog);
  Steps(3 * kSecond);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f) << "a dialog's end does not resume payouts";
  EXPECT_TRUE(passive().isBlocked());
  kestrune::Tutorial::OnTutorialEnds.Raise(Dialogs::tutorStartDialog);
  // 128 frames are well past the 65 needed for a payout, whatever the timer held when it was
  // blocked.
  Steps(2 * kSecond);
  EXPECT_GT(coins().CoinsAmount(), 0.0f);
}

TEST_F(PassiveIncomeTest, PercentAndBoostsCombine) {
  Enter(PerSecond(4));
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePassiveIncome, 50);
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, 50);
  // 4 raised by 50 percent is 6; the tap income upgrade has no effect here.
  EXPECT_FLOAT_EQ(passive().IncomeInSec(), 6.0f);
  EXPECT_EQ(passiveText().text, "6.00/sec");
  Booster::OnPassiveIncomeBoostActivated.Raise(3, true);
  Booster::OnPassiveIncomeBoostActivated.Raise(30, true);
  // Boosts running together add up: 6 * (3 + 30) = 198, where multiplying them would give 540.
  EXPECT_FLOAT_EQ(passive().IncomeInSec(), 198.0f);
  EXPECT_EQ(passiveText().text, "198/sec");
  Booster::OnPassiveIncomeBoostActivated.Raise(3, false);
  Booster::OnPassiveIncomeBoostActivated.Raise(30, false);
  passive().IncreaseIncome(1.0f);
  // The increase goes to the base before the percentage: (4 + 1) * 1.5 = 7.5. Base and percentage
  // are saved separately, which is why the stored income is 5.0.
  EXPECT_FLOAT_EQ(passive().IncomeInSec(), 7.5f);
  EXPECT_EQ(engine::services().prefs().GetString("_incomeInSec"), "5.0");
  EXPECT_EQ(engine::services().prefs().GetString("passiveIncomePercent"), "50.0");
}

struct FormatCase {
  float perSecond;
  const char* point;
  const char* comma;
};

// Two decimals below 10, one below 100, none below 1000, then one with a suffix. Values such as
// 9.994 and 999.4 sit just under a step and must not be pushed over it by rounding.
TEST(IncomePerSecondText, FollowsTheCounterTableInTheDeviceCulture) {
  const FormatCase cases[] = {{0.0f, "0.00", "0,00"},          {2.5f, "2.50", "2,50"},
                              {9.994f, "9.99", "9,99"},        {10.0f, "10.0", "10,0"},
                              {55.56f, "55.6", "55,6"},        {100.0f, "100", "100"},
                              {555.7f, "556", "556"},          {999.4f, "999", "999"},
                              {1000.0f, "1.0K", "1,0K"},       {12345.0f, "12.3K", "12,3K"},
                              {2000000.0f, "2.0M", "2,0M"},   {4e11f, "400.0B", "400,0B"}};
  for (const FormatCase& c : cases) {
    EXPECT_EQ(kestrune::IncomePerSecondText(c.perSecond), c.point) << c.perSecond;
  }
  // Stays in force to the end of the test, so the second loop reads the same table with a decimal
  // comma.
  engine::ScopedCulture russian("ru-RU");
  for (const FormatCase& c : cases) {
    EXPECT_EQ(kestrune::IncomePerSecondText(c.perSecond), c.comma) << c.perSecond;
  }
}

TEST_F(PassiveIncomeTest, TheCounterRisesByTheTapIncomeWhileHeldAndFallsBackAfterRelease) {
  Enter(PerSecond(4));
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePassiveIncome, 50);
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, 20);
  // Passive income is 4 * 1.5 = 6 and tap income 10 * 1.2 = 12, so the text climbs from 6 to 18
  // over one second and passes 12 halfway.
  const auto& p = passive();
  EXPECT_EQ(passiveText().text, "6.00/sec");

  Press();
  Steps(kSecond / 2);
  EXPECT_EQ(passiveText().text, "12.0/sec");
  Steps(kSecond / 2);
  EXPECT_EQ(passiveText().text, "18.0/sec");
  ExpectColourNear(passiveText().color, p.highlightedColor);
  Steps(kSecond);
  EXPECT_EQ(passiveText().text, "18.0/sec") << "stays at the sum while held";

  Release();
  Steps(kSecond / 2);
  EXPECT_EQ(passiveText().text, "12.0/sec");
  Steps(kSecond / 2);
  EXPECT_EQ(passiveText().text, "6.00/sec");
  ExpectColourNear(passiveText().color, p.standartColor);
  EXPECT_FLOAT_EQ(p.shownIncome(), 6.0f);
}

// Offline payouts: income 10 per second; the stamp is written on focus loss and the clock moved.
struct AwayCase {
  std::string name;
  Locations location;
  bool unlocked;
  long long secondsAway;
  float offered;  // 0: nothing offered
  bool closeNotice;
};

class OfflinePayout : public PassiveIncomeTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(OfflinePayout, IsCappedByLocationNumberAndOfferedOnlyWhenUnlocked) {
  const AwayCase& c = GetParam();
  Design design = PerSecond(10);
  design.location = c.location;
  if (c.location != Locations::House) {
    Enter(PerSecond(10), 3);  // House is the first location entered, this one the second
  }
  Enter(design);
  // The task dialog unlocks the offer; the start dialog serves as the locked case.
  DialogManager::OnDialogStarted.Raise(true, c.unlocked ? Dialogs::tutorTaskDialog : Dialogs::tutorStartDialog);
  int notices = 0;
  auto n = kestrune::PassiveIncome::OnAfkGoldSet.Connect([&] { ++notices; });

  // The order matters: the stamp is written at the first call, and the gap is measured from it at
  // the last.
  world().ApplicationFocus(false);
  engine::services().clock().Advance(std::chrono::seconds(c.secondsAway));
  world().ApplicationFocus(true);

  // The log reports the raw gap, before the cap and even when it is negative.
  EXPECT_TRUE(logs_.Contains("Seconds: " + std::to_string(c.secondsAway)));
  EXPECT_EQ(afkPopup().offerPending(), c.offered > 0.0f);
  if (c.offered > 0.0f) {
    EXPECT_FLOAT_EQ(afkPopup().valueAmount, c.offered);
    EXPECT_TRUE(afkPopup().IsOpen());
  }
  EXPECT_EQ(notices, c.closeNotice ? 1 : 0);
}

// The first location caps at 1200 seconds and the second at 3600: half an hour pays 1200 * 10 =
// 12000. A gap of 120 seconds pays nothing, yet 121 pay for the whole time, 1210. OnAfkGoldSet is
// expected in the rows whose payout is not cut by the cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflinePayout,
    testing::Values(AwayCase{"HalfAnHourIsCappedAtTwentyMinutes", Locations::House, true, 1800, 12000.0f, false},
                    AwayCase{"TenMinutesPaidInFull", Locations::House, true, 600, 6000.0f, true},
                    AwayCase{"ExactlyTheCap", Locations::House, true, 1200, 12000.0f, true},
                    AwayCase{"TwoMinutesPayNothing", Locations::House, true, 120, 0.0f, false},
                    AwayCase{"OneSecondMorePays", Locations::House, true, 121, 1210.0f, true},
                    AwayCase{"ClockSetBack", Locations::House, true, -3600, 0.0f, false},
                    AwayCase{"LockedBeforeTheTaskDialog", Locations::House, false, 600, 0.0f, false},
                    AwayCase{"SecondLocationCapsAtAnHour", Locations::Gym, true, 7200, 36000.0f, false}),
    [](const testing::TestParamInfo<AwayCase>& info) { return info.param.name; });

TEST_F(PassiveIncomeTest, TheStampIsWrittenOnFocusLossAndSceneExitAndReadOnEntry) {
  Enter(PerSecond(10));
  EXPECT_FALSE(logs_.Contains("Seconds: ")) << "no stamp yet, no report";
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorTaskDialog);
  EXPECT_TRUE(passive().canBeShowed());
  EXPECT_EQ(engine::services().prefs().GetString("afkIncomeCanBeShowed"), "true");

  world().LoadSceneNow(2);  // leaving writes the stamp; entering again reads it
  EXPECT_TRUE(engine::services().prefs().HasKey("Date"));
  // The clock moves after the load but before the next frame, and the gap still counts 300
  // seconds, so the stamp is read in that frame. The unlock carries over to the new scene, which
  // offers 300 * 10 = 3000.
  engine::services().clock().Advance(std::chrono::minutes(5));
  Steps(1);
  EXPECT_TRUE(logs_.Contains("Seconds: 300"));
  EXPECT_FLOAT_EQ(afkPopup().valueAmount, 3000.0f);
}

TEST_F(PassiveIncomeTest, AnUnreadableStampOffersNothing) {
  engine::services().prefs().SetString("Date", "not a date");
  // Unlocked on purpose, so the unreadable stamp is what keeps the offer back. Both entries must
  // be stored before the scene reads them on entry.
  engine::services().prefs().SetString("afkIncomeCanBeShowed", "true");
  Enter(PerSecond(10));
  EXPECT_FALSE(logs_.Contains("Seconds: "));
  EXPECT_FALSE(afkPopup().offerPending());
}

}  // namespace
}  // namespace economy_test

namespace economy_test {
namespace {

// Moving the clock back and forward again is no time away: the stamp keeps the latest time seen.
TEST_F(PassiveIncomeTest, AClockMovedBackAndForwardAgainMintsNoOfflinePayout) {
  Enter(PerSecond(10));
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorTaskDialog);
  int offers = 0;
  for (int round = 0; round < 50; ++round) {
    // Each round stamps a time T, returns three hours before T, loses focus there and returns at
    // T. If the second loss overwrote the stamp, the last step would look like three hours away
    // and be paid up to the cap.
    world().ApplicationFocus(false);
    engine::services().clock().Advance(std::chrono::hours(-3));
    world().ApplicationFocus(true);
    world().ApplicationFocus(false);
    engine::services().clock().Advance(std::chrono::hours(3));
    world().ApplicationFocus(true);
    offers += afkPopup().offerPending() ? 1 : 0;
  }
  EXPECT_EQ(offers, 0);
  // The clock is back at the latest stamped time, so ten minutes beyond it pay 600 * 10.
  world().ApplicationFocus(false);
  engine::services().clock().Advance(std::chrono::minutes(10));
  world().ApplicationFocus(true);
  EXPECT_DOUBLE_EQ(afkPopup().valueAmount, 6000.0) << "real time away beyond the latest time is still paid";
  // Far beyond any date the clock can show: the stamp stays a date and the time away a number.
  engine::services().clock().Advance(std::chrono::duration<double>(1e300));
  world().ApplicationFocus(false);
  world().ApplicationFocus(true);
  EXPECT_TRUE(kestrune::ReadDateStamp().has_value());
}

}  // namespace
}  // namespace economy_test
