/*
 * Shows that saved economy values outlive the world that changed them. For each row the test
 * resets the services, builds a world, applies one change and reads the value, then builds a
 * second world over the same services and reads it again. The second read depends on what was
 * stored, since the first world's objects are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/dialogs/DialogManager.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using kestrune::HardValueImprovementsType;
using kestrune::HardValueUpgrades;

// Each value the economy saves, changed the way play changes it, then read after a restart of the
// world on the same store.
class EconomyRestartTest : public EconomyFixture {
 protected:
  // Pointer routing is installed for one world, so the new world needs it again before its scene
  // is entered.
  void Restart() {
    ResetWorld();
    engine::ui::InstallPointerRouting(world());
    Enter();
  }
};

TEST_F(EconomyRestartTest, EverySavedValueComesBackAfterARestart) {
  // The lambdas fetch the economy objects when called, so the same read works on either side of a
  // restart.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<double()> read;
    double expected;
  };
  // Expected values include the starting amount: 110 + 15 = 125 hard coins, 10 + 2.5 = 12.5 per
  // tap, 10 raised by 50 percent = 15, 4 raised by 25 percent = 5, and 100 raised by 20 percent =
  // 120.
  const Case cases[] = {
      {"coins", [this] { coins().Add(1234.5); }, [this] { return coins().CoinsAmount(); }, 1234.5},
      {"hard currency", [this] { hard().Add(15); }, [this] { return double(hard().CoinsAmount()); }, 125},
      {"tap income", [this] { tap().IncreaseTapIncome(2.5); },
       [this] { return tap().IncomePerTap(); }, 12.5},
      {"tap income percent",
       [] { HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, 50); },
       [this] { return tap().IncomePerTap(); }, 15.0},
      {"passive income", [this] { passive().IncreaseIncome(3.0); },
       [this] { return passive().IncomeInSec(); }, 3.0},
      {"passive income percent",
       [this] {
         passive().IncreaseIncome(4.0);
         HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePassiveIncome, 25);
       },
       [this] { return passive().IncomeInSec(); }, 5.0},
      {"offline payouts unlocked",
       [] { ::DialogManager::OnDialogStarted.Raise(true, ::Dialogs::tutorTaskDialog); },
       [this] { return passive().canBeShowed() ? 1.0 : 0.0; }, 1.0},
      {"energy capacity",
       [] { HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseEnergyAmount, 20); },
       [this] { return double(energy().maxEnergy()); }, 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous row saved; this must come before the restart, or the new world
    // would load it.
    engine::services().Reset();
    Restart();
    c.change();
    Steps(1);
    EXPECT_DOUBLE_EQ(c.read(), c.expected) << "before the restart";
    Restart();
    EXPECT_DOUBLE_EQ(c.read(), c.expected);
  }
}

}  // namespace
}  // namespace economy_test
