/*
 * Checks when the booster menu brings up offers: how many may stand at once, how often a new one
 * comes, and what the save and the tutorial change. The menu works by itself as frames run, so
 * tests set up offers, saved values or tutorial signals and then let time pass. Saved values have
 * to be set before Enter, because the menu reads them when its scene starts.
 */
#include "game/boosters/BoostersMenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "game/dialogs/DialogManager.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/boosters/BoostersFixture.h"

namespace boosters_test {
namespace {

using kestrune::Booster;
using kestrune::BoostType;

class BoostersMenuTest : public BoostersFixture {
 protected:
  void AllowOffers() { engine::services().prefs().SetString("boosterCanBeShowed", "true"); }
  int ShownCount() {
    int shown = 0;
    for (BoostType t : kAllTypes) shown += booster(t).gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
};

struct RoomCase {
  const char* name;
  std::vector<BoostType> idle;
  std::vector<BoostType> running;
  bool roomForMore;
};

TEST_F(BoostersMenuTest, ANewOfferComesOnlyWhileThereIsRoom) {
  const BoostType E = BoostType::EnergyBooster, T = BoostType::TapIncomeBooster3x,
                  P = BoostType::PassiveIncomeBooster3x, D = BoostType::PassiveAndTapIncome30x;
  // The cases agree with one rule: there is room while at most one offer is shown, or while each
  // shown one is running and a hidden one is left. One idle offer beside three running ones is
  // therefore enough to block a new one.
  const std::vector<RoomCase> cases{
      {"NothingShown", {}, {}, true},
      {"OneIdle", {E}, {}, true},
      {"OneRunning", {}, {E}, true},
      {"TwoShownOneIdle", {E}, {T}, false},
      {"TwoIdle", {E, T}, {}, false},
      {"ThreeRunning", {}, {E, T, P}, true},
      {"AllFourRunning", {}, {E, T, P, D}, false},
      {"ThreeRunningOneIdle", {D}, {E, T, P}, false},
  };
  for (const RoomCase& c : cases) {
    // The framework has already run SetUp once, so the case tears that down and starts afresh.
    // Otherwise offers left by one case would count in the next. The framework's own TearDown
    // matches the last SetUp.
    TearDown();
    SetUp();
    Enter();
    for (BoostType t : c.idle) Show(t);
    for (BoostType t : c.running) {
      Show(t);
      // Ten minutes is long enough that no booster ends while the others are being shown.
      Booster::StartByType(t, 600.0f);
    }
    EXPECT_EQ(menu().CanBeShowedNew(), c.roomForMore) << c.name;
  }
}

TEST_F(BoostersMenuTest, AFreshGameMakesTheMapAndShowsNothingUntilTheBoosterTutorialHasEnded) {
  Enter();
  // The whole text is compared, so the order of the keys counts as well as their values.
  EXPECT_EQ(engine::services().prefs().GetString("boostersActiveDictionary"),
            R"({"EnergyBooster":false,"TapIncomeBooster3x":false,"PassiveIncomeBooster3x":false,"PassiveAndTapIncome30x":false})");
  // Passes three offer intervals of 20 s, so an offer that was merely late would have shown up.
  Seconds(61);
  EXPECT_EQ(ShownCount(), 0);

  kestrune::Tutorial::OnTutorialEnds.Raise(Dialogs::tutorEnergyBoosterDialog);
  EXPECT_EQ(engine::services().prefs().GetString("boosterCanBeShowed"), "true");
  // Ends half a second before the first offer is due, and the next second crosses that point.
  Seconds(kestrune::BoostersMenuController::kTimerMax - 0.5);
  EXPECT_EQ(ShownCount(), 0);
  Seconds(1);
  EXPECT_EQ(ShownCount(), 1) << "an offer every 20 seconds";
  Seconds(20);
  EXPECT_EQ(ShownCount(), 2) << "one idle offer still leaves room for another";
  // Now at about 60.5 s. The first offer came at 20 s, its window closed at 60 and its half-second
  // clip has played. The third interval also ended at 60, while two offers were still up, so no
  // new one came.
  Seconds(20);
  EXPECT_EQ(ShownCount(), 1) << "the first left after its 40 s; two idle ones kept a third away";
}

TEST_F(BoostersMenuTest, ABoosterRunningAtCloseComesBackShownAtTheNextStart) {
  // What a crash while the tap booster ran, with no time-left record, leaves in the save.
  auto& prefs = engine::services().prefs();
  prefs.SetString("boostersDictionary", "true");
  prefs.SetString("boostersActiveDictionary",
                  R"({"EnergyBooster":false,"TapIncomeBooster3x":true,"PassiveIncomeBooster3x":false,"PassiveAndTapIncome30x":false})");
  Enter();
  EXPECT_TRUE(booster(BoostType::TapIncomeBooster3x).gameObject().activeSelf());
  EXPECT_FALSE(booster(BoostType::TapIncomeBooster3x).IsActive()) << "idle, its time gone";
}

TEST_F(BoostersMenuTest, TheTutorialsCombinedBoosterStaysUntilUsed) {
  Enter();
  // Raises the dialog's start by hand. No frame runs before the checks, so the offer has to appear
  // within the signal itself.
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorEnergyBoosterDialog);
  Booster& disco = booster(BoostType::PassiveAndTapIncome30x);
  EXPECT_TRUE(disco.gameObject().activeSelf());
  EXPECT_TRUE(disco.forTutorial());
  // Three times the usual 40 s window.
  Seconds(120);
  EXPECT_TRUE(disco.gameObject().activeSelf()) << "its window never runs out";
  EXPECT_LE(Settings(BoostType::PassiveAndTapIncome30x).Price, hard().CoinsAmount());
}

}  // namespace
}  // namespace boosters_test
