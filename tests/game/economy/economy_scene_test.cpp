#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/economy/Counters.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/economy/FlyingValue.h"
#include "game/economy/seams/DialogManager.h"
#include "game/economy/seams/Tutorial.h"
#include "game/locations/LocationNumber.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/WorldFixture.h"

namespace {

// The real location scenes with the shipped designer data, driven like a player would.
class EconomySceneTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
  }
  void Enter(int scene) {
    world().LoadSceneNow(scene);
    Frames(1, kStep);
  }
  static constexpr float kStep = 1.0f / 64.0f;
};

TEST_F(EconomySceneTest, HoldingThePlayAreaEarnsAndDrainsAndTheTimeAwayIsOffered) {
  Enter(scenes::kHouse);
  auto* counter = kestrune::Counter::instance();
  auto* tap = kestrune::TapIncome::Instance();
  auto* passive = kestrune::PassiveIncome::instance();
  ASSERT_TRUE(counter && tap && passive && kestrune::EnergyBar::Instance() && kestrune::HardValueCounter::instance());
  EXPECT_EQ(kestrune::LocationNumber::instance()->CurrentLocationNumber(), 1);
  EXPECT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount(), 110);

  float perTap = tap->IncomePerTap();
  float perSecond = passive->IncomeInSec();
  ASSERT_GT(perTap, 0.0f);
  engine::input().PushDown(0.5f, 0.6f);
  Frames(3 * 64, kStep);
  EXPECT_TRUE(tap->isTapped()) << "the touch reached the play area";
  engine::input().PushUp();
  Frames(1, kStep);
  // Three full payouts for the hold and two passive seconds (the third is only due a frame later).
  EXPECT_FLOAT_EQ(counter->CoinsAmount(), 3 * perTap + 2 * perSecond);
  EXPECT_NEAR(kestrune::EnergyBar::Instance()->energy(), 70.0f, 0.5f);

  // Offline income opens with the task dialog; the dialogs' own scene wiring is elsewhere.
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorTaskDialog);
  kestrune::Tutorial::OnTutorialEnds.Raise(Dialogs::tutorTaskDialog);
  world().ApplicationFocus(false);
  engine::services().clock().Advance(std::chrono::minutes(10));
  world().ApplicationFocus(true);
  auto& popup = *passive->afkIncomePopup;
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_FLOAT_EQ(popup.valueAmount, 600.0f * perSecond);

  float before = counter->CoinsAmount();
  ASSERT_TRUE(engine::ui::Press(*popup.collectButton).ok);
  EXPECT_FLOAT_EQ(counter->CoinsAmount(), before + 600.0f * perSecond);
  EXPECT_FALSE(popup.IsOpen());
}

TEST_F(EconomySceneTest, EveryLocationSceneCarriesTheEconomyAndNumbersItself) {
  int number = 0;
  for (int scene : {scenes::kHouse, scenes::kGym, scenes::kForest, scenes::kMinecraft, scenes::kHouse}) {
    Enter(scene);
    ASSERT_NE(kestrune::PassiveIncome::instance(), nullptr) << scene;
    ASSERT_NE(kestrune::ValueParticleSpawner::instance(), nullptr) << scene;
    number = kestrune::LocationNumber::instance()->CurrentLocationNumber();
    EXPECT_EQ(engine::services().prefs().GetInt("Scene"), scene);
  }
  EXPECT_EQ(number, 1) << "House keeps the number of its first entry";
  EXPECT_EQ(engine::services().prefs().GetString("Minecraft_number"), "4");
}

}  // namespace
