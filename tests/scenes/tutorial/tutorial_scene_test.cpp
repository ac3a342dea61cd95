/*
 * Plays the tutorial through the real scenes by reading dialogs, holding the play area and
 * pressing whatever the pointer points at, and checks which interface groups each step reveals.
 * The preferences a test writes before Enter decide how far its player has come. The test class
 * records the steps as they end, so a closed dialog can be told from a finished step. Game time
 * moves on inside the helpers, and asking for the pointed target alone runs 0.8 seconds, so the
 * order of calls matters.
 */
#include <chrono>
#include <string>
#include <vector>

#include "game/boosters/Booster.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/economy/PassiveIncome.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/scenes/tutorial/TutorialSceneFixture.h"

namespace tutorial_test {
namespace {

constexpr const char* kUpgradeButtons = "Canvas/Popups/UpgradeButtons/CameraButton";
constexpr const char* kCameraBuy = "Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Camera/BuyButton";
constexpr const char* kDisco = "Canvas/Hud/Boosters/PassiveAndTapIncome30xOffer";
constexpr const char* kBoosterBuy = "Canvas/Popups/BoosterPopup/Panel/BoosterBuyButton";
constexpr const char* kQuestButton = "Canvas/Hud/QuestButton";
constexpr const char* kShopButton = "Canvas/Hud/ShopButton";
constexpr const char* kFreeCurrency = "Canvas/Hud/FreeCurrencyButton";
constexpr const char* kMapButton = "Canvas/Hud/LevelMapButton";

class TutorialSceneTest : public TutorialSceneFixture {
 protected:
  void SetUp() override {
    TutorialSceneFixture::SetUp();
    ends_ = kestrune::Tutorial::OnTutorialEnds.Connect([this](::Dialogs d) { ended_.push_back(d); });
  }
  // Empty until a step has ended, so comparing it with a dialog fails the test instead of reading
  // back() of an empty vector.
  std::optional<::Dialogs> LastEnded() const {
    if (ended_.empty()) return std::nullopt;
    return ended_.back();
  }

  // The player leaves for ten minutes and comes back: whether the offline payout is offered.
  bool AwayTenMinutes() {
    // Focus is lost before the clock moves and regained after it, so the ten minutes fall inside
    // the absence. The fixture froze the clock, so no real waiting is needed.
    world().ApplicationFocus(false);
    engine::services().clock().Advance(std::chrono::minutes(10));
    world().ApplicationFocus(true);
    Seconds(0.5);
    return Object("Canvas/Popups/AFKIncomePopup")->GetComponent<kestrune::AFKIncomePopup>()->IsOpen();
  }

  std::vector<::Dialogs> ended_;
  // Declared after ended_, so it is destroyed first and the vector outlives the connection whose
  // callback writes to it.
  engine::ScopedConnection ends_;
};

// A new player in the House, step by step, touching only what a player can touch.
TEST_F(TutorialSceneTest, AFreshGameWalksEveryStepAndEachRevealsItsFeature) {
  Enter();
  for (const char* path : {kUpgradeButtons, kDisco, kQuestButton, kShopButton, kFreeCurrency, kMapButton}) {
    EXPECT_FALSE(Shown(path)) << path << " hidden on a fresh game";
  }
  EXPECT_EQ(OnScreen(), ::Dialogs::tutorStartDialog);
  ASSERT_TRUE(ReadDialog());
  EXPECT_EQ(Pointed(), "Canvas/Tutorial/TapHere");
  EXPECT_TRUE(Object("Canvas/TutorialMask")->activeSelf());
  Earn(1.0);
  ASSERT_EQ(ended_, std::vector<::Dialogs>{::Dialogs::tutorStartDialog}) << "the first touch of the play area";
  EXPECT_FALSE(Object("Canvas/TutorialMask")->activeSelf());

  // The amount is a goal, not an exact sum: Earn returns as soon as a dialog is on screen, and
  // also after its time limit, so the assertion below is what proves that the dialog came.
  Earn(11.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorFirstUpdateDialog);
  ASSERT_TRUE(ReadDialog());
  EXPECT_TRUE(Shown(kUpgradeButtons));
  EXPECT_EQ(Pointed(), kUpgradeButtons);
  PressPointed();
  EXPECT_EQ(Pointed(), kCameraBuy);
  // Too poor for the camera: closing the panel points back at its button; more coins, then the buy.
  if (!Object(kCameraBuy)->GetComponent<engine::ui::Button>()->interactable) {
    Press("Canvas/Popups/CameraPopup/Sheet/CloseButton");
    Seconds(0.5);
    EXPECT_EQ(Pointed(), kUpgradeButtons);
    Earn(40.0);
    // This opens the panel again, so in both branches the pointer is on the buy button at the next
    // PressPointed.
    PressPointed();
    Seconds(0.5);
  }
  PressPointed();
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorFirstUpdateDialog);
  Press("Canvas/Popups/CameraPopup/Sheet/CloseButton");
  // Asked here and again after the task dialog, so the same absence is shown to offer nothing
  // before the unlock and a payout after it.
  EXPECT_FALSE(AwayTenMinutes()) << "no offline payout before the task dialog";

  Earn(101.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorEnergyBoosterDialog);
  ASSERT_TRUE(ReadDialog());
  EXPECT_TRUE(Shown(kDisco));
  EXPECT_EQ(Pointed(), kDisco);
  PressPointed();
  EXPECT_EQ(Pointed(), kBoosterBuy);
  PressPointed();
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorEnergyBoosterDialog);
  EXPECT_EQ(Pref("boosterCanBeShowed"), "true");
  EXPECT_EQ(Pref("tutorForHC"), "true");
  EXPECT_EQ(Pref("afkIncomeCanBeShowed"), "false");
  Seconds(0.5);
  EXPECT_TRUE(Shown("Canvas/Hud/ImprovementsButton"));

  // No dialog while the disco runs, though its coins count; the task dialog comes after it.
  Seconds(5.0);
  EXPECT_FALSE(OnScreen());
  // Shows that the missing dialog is not for want of coins: the dialog manager's count has already
  // grown past 100.
  EXPECT_GT(Dialogs().amount(), 100.0f);
  for (int i = 0; i < 120 && !OnScreen(); ++i) Seconds(1.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorTaskDialog);
  EXPECT_EQ(Pref("afkIncomeCanBeShowed"), "true") << "the offline payout is unlocked by the task dialog";
  ASSERT_TRUE(ReadDialog());
  EXPECT_TRUE(Shown(kQuestButton));
  EXPECT_EQ(Pointed(), kQuestButton);
  PressPointed();
  // The disco finished a quest: the pointer is on its claim.
  EXPECT_EQ(Pointed(), "Canvas/Popups/QuestPopup/Panel/Quests/UseBoost5xQuest/Quest/ClaimButton");
  PressPointed();
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorTaskDialog);
  Seconds(1.0);
  Press("Canvas/Popups/QuestPopup/Panel/QuestCloseButton");
  ASSERT_TRUE(AwayTenMinutes()) << "the task dialog unlocked the offline payout";
  Press("Canvas/Popups/AFKIncomePopup/Panel/CollectButton");

  Earn(101.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorShopDialog);
  ASSERT_TRUE(ReadDialog());
  EXPECT_TRUE(Shown(kShopButton));
  EXPECT_TRUE(Shown(kFreeCurrency));
  EXPECT_EQ(Pointed(), kShopButton);
  PressPointed();
  EXPECT_EQ(Pointed(), "Canvas/Popups/ShopPopup/Sheet/CloseButton");
  PressPointed();
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorShopDialog);
  EXPECT_EQ(Pref("ShopTutor"), "true");
  EXPECT_EQ(Pref("rewardsCanBeShowed"), "true");
  EXPECT_FALSE(Shown(kMapButton)) << "the map waits for the first goal";

  // Every group shows again at the next start.
  Restart();
  // Restart drops the world and the statics but keeps the preferences, so what is shown here comes
  // from the save and not from objects that survived.
  for (const char* path : {kUpgradeButtons, kQuestButton, kShopButton, kFreeCurrency, "Canvas/Hud/Boosters"}) {
    EXPECT_TRUE(Shown(path)) << path;
  }
  EXPECT_FALSE(OnScreen());
  EXPECT_FALSE(Shown(kMapButton));
}

TEST_F(TutorialSceneTest, TheFullBarLeadsToItsRewardAndTheRewardToTheMap) {
  testing_support::WriteUnlockedFeatures(engine::services().prefs());
  // The five dialogs before the full bar are marked as seen; SubscribersFull and
  // tutorNewLocationDialog are left out, so these two can still start.
  engine::services().prefs().SetString(
      "_dialogShowed",
      R"({"tutorStartDialog":true,"tutorFirstUpdateDialog":true,"tutorEnergyBoosterDialog":true,"tutorTaskDialog":true,"tutorShopDialog":true})");
  // Steps are saved under their own key and with shorter names than the dialogs, so a prepared
  // save sets both lists to the same point.
  engine::services().prefs().SetString(
      "_tutorialShowed", R"({"Start":true,"FirstUpgrade":true,"EnergyBooster":true,"Task":true,"Shop":true})");
  // Ten short of the 10000 that the upgrade tests use for a full bar.
  engine::services().prefs().SetString("subscribersAmount", "9990");
  engine::services().prefs().SetInt("subscribersSave", 9990);
  Enter();
  Earn(40.0);
  Press(kUpgradeButtons);
  Press(kCameraBuy);
  Press("Canvas/Popups/CameraPopup/Sheet/CloseButton");
  Earn(2.0);
  // RunningStep is asked because no dialog comes with this step; on failure the saved amount tells
  // how far the bar got.
  ASSERT_EQ(Steps().RunningStep(), ::Dialogs::SubscribersFull) << Pref("subscribersAmount");
  EXPECT_EQ(Pointed(), "Canvas/Hud/SubscribersBar/Button");
  PressPointed();
  EXPECT_EQ(Pointed(), "Canvas/Popups/SubscribersPopup/Panel/GetButton");
  Seconds(5.0);
  EXPECT_FALSE(OnScreen()) << "no dialog beside a running step, whatever the payouts";
  PressPointed();
  ASSERT_EQ(LastEnded(), ::Dialogs::SubscribersFull);

  Earn(2.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorNewLocationDialog);
  ASSERT_TRUE(ReadDialog());
  // Nothing is pressed between the end of the dialog and this check, so the step ended with the
  // dialog itself.
  EXPECT_EQ(LastEnded(), ::Dialogs::tutorNewLocationDialog) << "done at once";
  EXPECT_TRUE(Shown(kMapButton));
  EXPECT_EQ(Pointed(), kMapButton);
  EXPECT_TRUE(Object("Canvas/TutorialMask")->activeSelf()) << "the pointer and the mask stay";
  // The mask is only a picture: the map button and the play area take their touches.
  EXPECT_TRUE(engine::ui::Press(*Object(kMapButton)->GetComponent<engine::ui::Button>()).ok);
}

// A player with no gems and no ad ready still gets past the booster step, and a player with no
// finished quest and a free gift on its cooldown past the task and shop steps.
TEST_F(TutorialSceneTest, NoStepWaitsOnGemsAnAdAFinishedQuestOrTheFreeGift) {
  engine::services().prefs().SetString("_dialogShowed", R"({"tutorStartDialog":true,"tutorFirstUpdateDialog":true})");
  engine::services().prefs().SetString("_tutorialShowed", R"({"Start":true,"FirstUpgrade":true})");
  engine::services().prefs().SetString("harvValueAmount", "0");
  // The free gift was taken a moment ago: a day of cooldown ahead.
  long long now = std::chrono::duration_cast<std::chrono::seconds>(engine::services().clock().Now().time_since_epoch()).count();
  // The deadline is saved as text in its own quotes, in seconds since the clock's epoch. 86000
  // seconds are 23 hours, 53 minutes and 20 seconds ahead of the frozen clock, so the cooldown
  // does not run out while the test plays.
  engine::services().prefs().SetString("freeCurrencyDeadline", "\"" + std::to_string(now + 86000) + "\"");
  Enter();
  ASSERT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount(), 0);

  Earn(101.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorEnergyBoosterDialog);
  ASSERT_TRUE(ReadDialog());
  PressPointed();
  // With no gems and no ad ready the offer cannot be bought, so closing it has to count as the end
  // of the step.
  EXPECT_FALSE(Object(kBoosterBuy)->GetComponent<engine::ui::Button>()->interactable);
  Seconds(0.5);
  Press("Canvas/Popups/BoosterPopup/Panel/BoosterCloseButton");
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorEnergyBoosterDialog) << "closing the offer ends the step";

  Earn(101.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorTaskDialog);
  ASSERT_TRUE(ReadDialog());
  PressPointed();
  Seconds(0.5);
  Press("Canvas/Popups/QuestPopup/Panel/QuestCloseButton");
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorTaskDialog);

  Earn(101.0);
  ASSERT_EQ(OnScreen(), ::Dialogs::tutorShopDialog);
  ASSERT_TRUE(ReadDialog());
  PressPointed();
  // The first press is on the shop button; this one is on what the pointer moves to next, which in
  // the full walk is the shop's close button.
  PressPointed();
  ASSERT_EQ(LastEnded(), ::Dialogs::tutorShopDialog);
}

// The location dialogs have no step: the payouts that stop at their start go on at their end.
TEST_F(TutorialSceneTest, ALocationDialogResumesThePassivePayoutsWhenItEnds) {
  testing_support::WriteUnlockedFeatures(engine::services().prefs());
  // The tutorial's own dialogs are marked as seen, so the one left to start in the forest is the
  // location's.
  engine::services().prefs().SetString(
      "_dialogShowed",
      R"({"tutorStartDialog":true,"tutorFirstUpdateDialog":true,"tutorEnergyBoosterDialog":true,"tutorTaskDialog":true,"tutorShopDialog":true,"tutorNewLocationDialog":true,"SubscribersFull":true})");
  Enter(scenes::kForest);
  ASSERT_EQ(OnScreen(), ::Dialogs::ForestLocation_Dialog);
  EXPECT_TRUE(kestrune::PassiveIncome::instance()->isBlocked());
  ASSERT_TRUE(ReadDialog());
  EXPECT_FALSE(kestrune::PassiveIncome::instance()->isBlocked());
  // Read after the payouts are unblocked; nothing is touched during the next three seconds, so the
  // growth comes from passive income.
  double before = kestrune::Counter::instance()->CoinsAmount();
  Seconds(3.0);
  EXPECT_GT(kestrune::Counter::instance()->CoinsAmount(), before);
  Restart(scenes::kForest);
  EXPECT_FALSE(OnScreen()) << "once in the game's life";
}

TEST_F(TutorialSceneTest, ASaveThatFinishedTheTutorialStartsWithEverythingShownAndNoDialog) {
  testing_support::WriteFinishedTutorial(engine::services().prefs());
  testing_support::WriteUnlockedFeatures(engine::services().prefs());
  Enter();
  EXPECT_FALSE(OnScreen());
  for (const char* path : {kUpgradeButtons, kQuestButton, kShopButton, kFreeCurrency, kMapButton, "Canvas/Hud/Boosters"}) {
    EXPECT_TRUE(Shown(path)) << path;
  }
  EXPECT_TRUE(TryPress(kMapButton).ok);
}

}  // namespace
}  // namespace tutorial_test
