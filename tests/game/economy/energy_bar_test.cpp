/*
 * Steps the energy bar frame by frame and compares its energy, saved values and colours with
 * worked numbers. With the default design a hold drains 10 of 100 energy a second, a released
 * finger lets it refill at 10 a second, and the empty event makes tap income end the hold.
 * Upgrades and boosters reach the bar through static events, so the tests raise those instead of
 * calling it.
 */
#include "game/economy/EnergyBar.h"

#include <gtest/gtest.h>

#include <string>

#include "game/boosters/Booster.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using kestrune::Booster;
using kestrune::HardValueImprovementsType;
using kestrune::HardValueUpgrades;

class EnergyBarTest : public EconomyFixture {
 protected:
  engine::ui::Image& fill() { return *energy().fillImage; }
  engine::ui::Image& glow() { return *energy().fillGlow; }
};

TEST_F(EnergyBarTest, HoldingDrainsTenASecondAndEndsTheHoldAfterTenSeconds) {
  Enter();
  int empties = 0;
  auto c = kestrune::EnergyBar::OnEnergyEmpty.Connect([&] { ++empties; });
  Press();
  Steps(kSecond);
  EXPECT_FLOAT_EQ(energy().energy(), 90.0f);
  // After 639 of the 640 frames 99.84 is drained and 0.16 is left, so the event is due in the very
  // next frame.
  Steps(9 * kSecond - 1);
  EXPECT_EQ(empties, 0);
  EXPECT_TRUE(tap().isTapped());
  Steps(1);
  EXPECT_EQ(empties, 1);
  EXPECT_FALSE(tap().isTapped()) << "tap income ends the hold";
  EXPECT_LE(energy().energy(), 0.0f);
  Steps(kSecond);
  EXPECT_FLOAT_EQ(energy().energy(), 10.0f) << "refills from where it stopped, with the finger still down";
  EXPECT_EQ(empties, 1);
}

TEST_F(EnergyBarTest, AQuickTapCostsAQuarterOfTheTapEnergyOnTopOfItsDrain) {
  Enter();
  Hold(1);
  // One frame of drain (10/64), the quarter (2.5), then one frame of refill (10/64).
  EXPECT_FLOAT_EQ(energy().energy(), 97.5f);
}

TEST_F(EnergyBarTest, TheEnergyBoostMakesTappingFreeWhileEnergyStillRefills) {
  Enter();
  Hold(5 * kSecond);  // 50 drained, one frame refilled
  float start = energy().energy();
  Booster::OnEnergyBoostActivated.Raise(true);
  Press();
  Steps(kSecond);
  EXPECT_FLOAT_EQ(energy().energy(), start + 10.0f) << "refills while held";
  Release();
  Steps(1);
  float afterHold = energy().energy();
  Hold(1);
  // Both the held frame and the one after release refill 10/64, and no quarter is charged.
  EXPECT_FLOAT_EQ(energy().energy(), afterHold + 2.0f * 10.0f / kSecond) << "a quick tap costs nothing";

  Booster::OnEnergyBoostActivated.Raise(false);
  Press();
  Steps(kSecond);
  // The bar stands about 0.3 above afterHold before this second of draining takes 10.
  EXPECT_LT(energy().energy(), afterHold) << "drains again once the boost ends";
}

TEST_F(EnergyBarTest, CapacityImprovementsApplyToTheBaseAndTheBarShowsFullFromOneHundred) {
  Enter();
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseEnergyAmount, 20);
  // Two upgrades of 50 percent give 10 * (1 + 0.5 + 0.5) = 20; compounding would give 22.5. The
  // tap income upgrade that follows must leave the bar alone.
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseEnergyRestore, 50);
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseEnergyRestore, 50);
  HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, 50);
  auto& prefs = engine::services().prefs();
  EXPECT_EQ(prefs.GetString("maxEnergy"), "120.0");
  EXPECT_EQ(prefs.GetString("restoreEnergy"), "20.0") << "percents apply to the base 10, so they add up linearly";

  // At 20 a second the bar climbs from 100 to its new limit of 120. The fill is energy over 100,
  // so it is held as 1.2 and clamps to 1.
  Steps(kSecond);
  EXPECT_FLOAT_EQ(energy().energy(), 120.0f);
  EXPECT_FLOAT_EQ(fill().clampedFill(), 1.0f);
  EXPECT_FLOAT_EQ(fill().fillAmount, 1.2f);

  Enter();
  EXPECT_FLOAT_EQ(energy().energy(), 100.0f + 20.0f / kSecond)
      << "every scene starts at the base amount; its first frame already refills toward the capacity";
  EXPECT_FLOAT_EQ(energy().maxEnergy(), 120.0f);
  EXPECT_FLOAT_EQ(energy().restoreEnergyAmountInSec, 20.0f);
}

// The fill is 1 - holdFrames * 10 / 64 / 100. The blend is fill * 2 in the lower half and (fill -
// 0.5) * 2 in the upper: 160 frames drain 25, so fill is 0.75 and blend 0.5.
struct ColourCase {
  std::string name;
  int holdFrames;  // each frame drains 10/64
  float fill;
  float blend;     // position between the two colours of its half
  bool lowerHalf;
};

class EnergyColours : public EnergyBarTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(EnergyColours, RedToOrangeBelowHalfOrangeToGreenAboveAndTheGlowAtHalfOrBelow) {
  const ColourCase& c = GetParam();
  Enter();
  Press();
  Steps(c.holdFrames);
  auto& bar = energy();
  EXPECT_FLOAT_EQ(fill().fillAmount, c.fill);
  EXPECT_FLOAT_EQ(glow().fillAmount, c.fill);
  engine::Color expected = c.lowerHalf ? engine::Color::Lerp(bar.redColor, bar.orangeColor, c.blend)
                                       : engine::Color::Lerp(bar.orangeColor, bar.greenColor, c.blend);
  ExpectColourNear(fill().color, expected);
  EXPECT_EQ(glow().gameObject().activeSelf(), c.lowerHalf);
}

// Exactly half counts as the lower half. Its colour is orange by either formula, so the glow's
// state is what tells the halves apart there. The last row stops two frames before empty, where
// the hold would end.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyColours,
                         testing::Values(ColourCase{"NearlyFull", 32, 0.95f, 0.9f, false},
                                         ColourCase{"ThreeQuarters", 160, 0.75f, 0.5f, false},
                                         ColourCase{"Half", 320, 0.5f, 1.0f, true},
                                         ColourCase{"Quarter", 480, 0.25f, 0.5f, true},
                                         ColourCase{"AlmostEmpty", 638, 0.003125f, 0.00625f, true}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

}  // namespace
}  // namespace economy_test
