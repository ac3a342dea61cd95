/*
 * Takes the hero through its animation states and checks which animation is on track 0 at chosen
 * times. Dialogs, boosts and camera upgrades reach the hero as static events raised by small
 * helpers, and their effect is often checked at once, without a frame in between. The waits fit
 * the fixture's skeleton, where main animations last one second and switches half a second: 0.55
 * seconds ends just past a switch. The first camera upgrade ends the tutorial, which decides
 * whether the hero returns to idle talk or to the phone.
 */
#include <gtest/gtest.h>

#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "tests/game/hero/HeroFixture.h"

namespace {

using kestrune::BoostType;
using kestrune::TorbekLocation;
using kestrune::TorbekState;

class TorbekAnimations : public HeroFixture {
 protected:
  static void Dialog(bool active) { DialogManager::OnDialogStarted.Raise(active, Dialogs::tutorStartDialog); }
  static void Boost(bool running, BoostType type = BoostType::PassiveAndTapIncome30x) {
    kestrune::Booster::OnBoostActivated.Raise(type, running);
  }
  // What plays on track 0, one name each time it changes, for `seconds` of frames.
  std::vector<std::string> Watch(double seconds) {
    std::vector<std::string> seen;
    // Counts in sixtieths of a second. Adding a half before cutting rounds to the nearest frame,
    // so a product that falls slightly below a whole number does not lose one.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      skeleton::TrackEntry* entry = doll_->state().GetCurrent(0);
      std::string now = entry ? entry->name() : "";
      // Compares entries and not names, so one animation started twice is listed twice, while a
      // loop that runs on is listed once. last_ outlives the call, so a second Watch does not
      // report the entry already playing.
      if (entry != last_) seen.push_back(now);
      last_ = entry;
    }
    return seen;
  }
  void FinishTutorial() { Upgrade(Type::Camera); }

  skeleton::TrackEntry* last_ = nullptr;
};

TEST_F(TorbekAnimations, TheSetUpGreetingLeadsToLoopingIdleTalk) {
  MakeHero();
  Frames(1);
  EXPECT_EQ(hero_->state(), TorbekState::Greeting);
  EXPECT_EQ(Playing(), "greet");
  Run(1.0);
  EXPECT_EQ(hero_->state(), TorbekState::Idle);
  EXPECT_EQ(Playing(), "talk");
  EXPECT_TRUE(Looping());
}

TEST_F(TorbekAnimations, FiveSecondsOfIdleTalkSwitchAfterEveryLaterRun) {
  MakeHero();
  Frames(1);
  FinishTutorial();
  // Idle talk loops on, one run a second, until the hero has idled five seconds.
  EXPECT_EQ(Watch(4.5), std::vector<std::string>{"talk"});
  EXPECT_FALSE(hero_->switchSet());
  std::vector<std::string> later = Watch(7.0);
  EXPECT_TRUE(hero_->switchSet());
  // A switch and a talk run take 1.5 seconds together. The second watch ends 11.5 seconds in,
  // about six seconds after the first switch is due, which is room for about four such pairs; six
  // entries leave some slack.
  ASSERT_GE(later.size(), 6u);
  for (std::size_t i = 0; i < later.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_TRUE(later[i] == "switchA" || later[i] == "switchB") << i << ": " << later[i];
    } else {
      EXPECT_EQ(later[i], "talk") << i;
    }
  }
}

TEST_F(TorbekAnimations, BeforeTheFirstCameraUpgradeSwitchesLeadToPhoneTalk) {
  MakeHero();
  Frames(1);
  // One second of greeting, five of idling, and one more in which the half-second switch ends and
  // the phone talk begins.
  Run(1.0 + 5.0 + 1.0);
  EXPECT_EQ(Playing(), "phoneTalk");
  EXPECT_TRUE(Looping());
  EXPECT_EQ(hero_->state(), TorbekState::Switch) << "phone talk keeps the switch state";
}

TEST_F(TorbekAnimations, DialogsBeforeTheFirstCameraUpgradeEndOnThePhoneAndAfterItInIdleTalk) {
  MakeHero();
  Run(1.5);
  Dialog(true);
  EXPECT_EQ(hero_->state(), TorbekState::Dialog);
  EXPECT_EQ(Playing(), "stand");
  EXPECT_FALSE(bubble_->activeSelf());
  // More than two runs of the one-second stance, so without looping it would have ended by now.
  Run(2.2);
  EXPECT_EQ(Playing(), "stand") << "the stance loops through the dialog";

  Dialog(false);
  EXPECT_TRUE(bubble_->activeSelf());
  EXPECT_EQ(hero_->state(), TorbekState::Tutorial);
  EXPECT_EQ(Playing(), "phoneUp");
  EXPECT_FALSE(Looping());
  Run(0.55);
  EXPECT_EQ(Playing(), "phoneTalk");
  EXPECT_TRUE(Looping());

  // The upgrade takes effect at once: the looping phone talk gives way to idle talk before another
  // frame runs.
  FinishTutorial();
  EXPECT_TRUE(hero_->isTutorialDone());
  EXPECT_EQ(Pref("_isTutorialDone"), "true");
  EXPECT_EQ(Playing(), "talk");
  Dialog(true);
  Dialog(false);
  EXPECT_EQ(hero_->state(), TorbekState::Idle);
  EXPECT_EQ(Playing(), "talk");
}

TEST_F(TorbekAnimations, OnlyTheCameraEndsTheTutorialAndASavedEndIsKept) {
  MakeHero();
  Frames(1);
  Upgrade(Type::Light);
  EXPECT_FALSE(hero_->isTutorialDone());
  FinishTutorial();
  ASSERT_TRUE(hero_->isTutorialDone());
  // Drops the world but keeps the services, so the stored end of the tutorial is still there for
  // the next hero.
  ResetWorld();
  MakeHero();
  Run(1.5);
  Dialog(true);
  Dialog(false);
  EXPECT_EQ(Playing(), "talk") << "a later visit starts with the tutorial done";
}

TEST_F(TorbekAnimations, InTheTutorialStateAnEarnedSwitchPlaysATutorialSwitch) {
  MakeHero();
  Run(1.0 + 5.5);  // idles long enough to earn the switch
  ASSERT_TRUE(hero_->switchSet());
  Dialog(true);
  Dialog(false);
  // The phone is raised for 0.5 seconds, so at 0.55 the earned switch is playing in place of the
  // phone talk. It lasts another 0.5 seconds and the phone talk follows.
  Run(0.55);
  EXPECT_EQ(Playing(), "tutorialSwitch");
  EXPECT_EQ(hero_->state(), TorbekState::Switch);
  Run(0.5);
  EXPECT_EQ(Playing(), "phoneTalk");
}

TEST_F(TorbekAnimations, DialogAnimationsPlayOnceThenTheStanceReturns) {
  MakeHero();
  Run(1.5);
  Dialog(true);
  DialogManager::OnAnimationTriggerSet.Raise("point");
  EXPECT_EQ(Playing(), "point");
  EXPECT_FALSE(Looping());
  Run(0.55);
  EXPECT_EQ(Playing(), "stand");
  DialogManager::OnAnimationTriggerSet.Raise("");
  EXPECT_EQ(Playing(), "stand") << "a message without an animation keeps the stance";
}

TEST_F(TorbekAnimations, TheCombinedBoostWaitsASecondDancesAndComesBack) {
  MakeHero();
  Frames(1);
  FinishTutorial();
  Run(1.5);
  Boost(true);
  // Stops just short of the one-second wait; the 0.1 that follows crosses it.
  Run(0.95);
  EXPECT_EQ(Playing(), "talk");
  Run(0.1);
  EXPECT_EQ(hero_->state(), TorbekState::Boost);
  EXPECT_EQ(Playing(), "boostIn");
  EXPECT_FALSE(money_->isPlaying());
  // The opening part began about a second after the boost and lasts one second, so it is over 2.05
  // seconds in. The money starts with the idle part, not with the opening.
  Run(1.0);
  EXPECT_EQ(Playing(), "boostIdle");
  EXPECT_TRUE(Looping());
  EXPECT_TRUE(money_->isPlaying());
  Run(3.0);
  EXPECT_EQ(Playing(), "boostIdle");
  Boost(false);
  EXPECT_FALSE(money_->isEmitting());
  EXPECT_EQ(Playing(), "boostOut");
  EXPECT_EQ(hero_->state(), TorbekState::Switch);
  Run(1.05);
  EXPECT_EQ(Playing(), "talk");
}

TEST_F(TorbekAnimations, ABoostThatEndsWithinItsFirstSecondNeverStartsTheDance) {
  // With two starts the second comes 0.3 seconds after the first and the boost ends at 0.6, so
  // neither wait has run out.
  for (int starts : {1, 2}) {
    SCOPED_TRACE(starts);
    ResetWorld();
    // Clears the stored settings as well, so each round begins with the tutorial not yet done.
    engine::services().Reset();
    MakeHero();
    Frames(1);
    FinishTutorial();
    Run(1.5);
    for (int i = 0; i < starts; ++i) {
      Boost(true);
      Run(0.3);
    }
    Boost(false);
    EXPECT_EQ(Playing(), "boostOut");
    // Long enough to pass the one-second mark of either start, so a wait left running would have
    // begun the dance by now.
    Run(2.0);
    EXPECT_NE(hero_->state(), TorbekState::Boost);
    EXPECT_FALSE(money_->isPlaying());
  }
}

TEST_F(TorbekAnimations, OtherBoostersLeaveTheHeroAlone) {
  MakeHero();
  Run(1.5);
  for (BoostType type : {BoostType::EnergyBooster, BoostType::TapIncomeBooster3x, BoostType::PassiveIncomeBooster3x}) {
    Boost(true, type);
    // Longer than the one-second wait before the dance, so a booster that counted would have
    // started it.
    Run(1.2);
    Boost(false, type);
  }
  EXPECT_EQ(hero_->state(), TorbekState::Idle);
  EXPECT_EQ(Playing(), "talk");
}

TEST_F(TorbekAnimations, TheGymPicksItsAnimationSetByClothesLevel) {
  struct Case {
    int clothesLevel;
    const char* set;
  };
  // Levels 1 and 2 share the middle set, and 3 and 5 both give the last one, so the level is not
  // used directly as an index into the three sets.
  const Case cases[] = {{0, "gym0"}, {1, "gym1"}, {2, "gym1"}, {3, "gym2"}, {5, "gym2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clothesLevel);
    ResetWorld();
    engine::services().Reset();
    // Written before the hero is built, so that the level is already stored when it starts.
    engine::services().prefs().SetString("_clothesLvlGym", std::to_string(c.clothesLevel));
    MakeHero(TorbekLocation::Gym);
    Frames(1);
    std::string set = c.set;
    hero_->PlaySwitchAnimation();
    EXPECT_EQ(Playing(), set + "_switch");
    hero_->PlayBoostAnimation();
    EXPECT_EQ(Playing(), set + "_idle");
    hero_->FinishBoostAnimation();
    EXPECT_EQ(Playing(), set + "_out");
    Boost(true);
    Run(1.05);
    EXPECT_EQ(Playing(), set + "_in");
    hero_->PlayIdleTalkAnimation();
    EXPECT_EQ(Playing(), "talk") << "idle talk is the hero's own";
  }
}

TEST_F(TorbekAnimations, OutsideTheGymTheSetsAreNotUsed) {
  MakeHero(TorbekLocation::Forest);
  Frames(1);
  // The fixture fills the gym sets for every location, so hearing "boostIdle" and not "gym0_idle"
  // shows that the location decides.
  hero_->PlayBoostAnimation();
  EXPECT_EQ(Playing(), "boostIdle");
}

}  // namespace
