/*
 * Plays the shipped location scenes through touch input, frames and a frozen clock, and checks the
 * economy from the player's side. A touch earns coins and drains energy, and the hold ends when
 * the energy runs out; time away is offered in a popup and paid when its button is pressed. The
 * economy objects are looked up through their static instances after a scene is entered, and saved
 * preferences carry the location numbers from one scene to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/economy/FlyingValue.h"
#include "game/dialogs/DialogManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/locations/LocationNumber.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

// The real location scenes with the shipped designer data, driven like a player would.
class EconomySceneTest : public testing_support::WorldFixture {
 protected:
  // The finished tutorial has to be in the preferences before a scene loads, and the clock is
  // frozen so that time away changes through Advance alone.
  void SetUp() override {
    WorldFixture::SetUp();
    // About something else than the tutorial: its dialogs are behind the player.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
  }
  void Enter(int scene) {
    world().LoadSceneNow(scene);
    Frames(1, kStep);
  }
  // A power of two, so the step is exact in a float and whole seconds add up without rounding: 64
  // steps are exactly 1.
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
  // Entry, hold and release make 1 + 192 + 1 = 194 frames. Passive income pays at frames 65 and
  // 130, so the next payout would fall in frame 195.
  Frames(1, kStep);
  // Three full payouts for the hold and two passive seconds (the third is only due a frame later).
  EXPECT_FLOAT_EQ(counter->CoinsAmount(), 3 * perTap + 2 * perSecond);
  EXPECT_NEAR(kestrune::EnergyBar::Instance()->energy(), 70.0f, 0.5f);

  // Offline income opens with the task dialog; the dialogs' own scene wiring is elsewhere.
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorTaskDialog);
  // A dialog's start pauses passive payouts and the end of a tutorial step resumes them; the task
  // dialog also unlocks offline income.
  kestrune::Tutorial::OnTutorialEnds.Raise(Dialogs::tutorTaskDialog);
  // Losing focus stamps the frozen time and regaining it measures the gap: 10 minutes give 600
  // seconds of income.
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

// The labels flying up from the finger, by what they say.
std::vector<std::string> FlyingTexts(engine::World& world) {
  std::vector<std::string> out;
  for (const auto& root : world.activeScene().roots()) {
    for (kestrune::FlyingValue* value : root->GetComponentsInChildren<kestrune::FlyingValue>()) {
      // Empty or hidden texts are skipped, since a label may fill its amount, its message or both,
      // depending on what it reports.
      if (value->amountText && value->amountText->gameObject().activeInHierarchy() && !value->amountText->text.empty()) {
        out.push_back(value->amountText->text);
      }
      if (value->text && value->text->gameObject().activeInHierarchy()) {
        const std::string& said = value->text->gameObject().GetComponent<engine::ui::Text>()->text;
        if (!said.empty()) out.push_back(said);
      }
    }
  }
  return out;
}

TEST_F(EconomySceneTest, TapsShowTheirCoinsAndTheEnergyBarSaysWhenItIsEmpty) {
  Enter(scenes::kHouse);
  int tapSounds = 0;
  // The handler writes to tapSounds by reference; c is declared after it and so is destroyed
  // first.
  auto c = AudioManager::OnSoundRequested.Connect([&](Sounds s) { tapSounds += s == Sounds::MoneyHoldSound; });
  auto* tap = kestrune::TapIncome::Instance();
  engine::ParticleSystem* particles = tap->_particles.get();
  ASSERT_TRUE(particles);
  engine::input().PushDown(0.5f, 0.6f);
  Frames(2, kStep);
  engine::input().PushUp();
  Frames(2, kStep);
  EXPECT_EQ(tapSounds, 1) << "a quick tap is heard";
  EXPECT_GE(particles->particleCount(), 1) << "and throws a coin";
  // A touch too short for a full payout earns a quarter of the tap income.
  std::string quarter = "+" + kestrune::CoinText(tap->IncomePerTap() * 0.25);
  EXPECT_EQ(FlyingTexts(world()), std::vector<std::string>{quarter}) << "and its coins fly up in the coin format";

  engine::GameObject* empty = world().FindAnywhere("EmptyLabel");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->activeSelf());
  Frames(64, kStep);
  engine::input().PushDown(0.5f, 0.6f);
  // A full bar of 100 at 10 a second lasts 640 frames; the 16 extra leave room for the bar and the
  // finger to report it.
  Frames(10 * 64 + 16, kStep);
  EXPECT_FALSE(tap->isTapped()) << "the hold ended with the energy";
  EXPECT_TRUE(empty->activeSelf()) << "the bar says the energy ran out";
  std::vector<std::string> texts = FlyingTexts(world());
  // Searched for among the texts because coin labels from the hold may still be flying.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Out of energy"), texts.end()) << "and so does the finger";
  engine::input().PushUp();
  Frames(3 * 64, kStep);
  EXPECT_FALSE(empty->activeSelf()) << "refilled enough for a tap";
}

TEST_F(EconomySceneTest, EveryLocationSceneCarriesTheEconomyAndNumbersItself) {
  int number = 0;
  // House comes twice: numbers are given in order of first entry, so the later visit must read 1
  // again, not 5. The variable is overwritten on each pass and ends with the last scene's number.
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
