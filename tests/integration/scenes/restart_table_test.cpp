/*
 * Plays one change at a time in the real House, ends the game, starts it again on the same store
 * and expects the same reading. A case is a pair of functions, one that plays and one that reads
 * the outcome as text, and a single loop runs them all. The store and the clock belong to the
 * services and outlive the world, while the world and the statics are torn down between starts, so
 * a value can only come back through what was saved. Cases may call Stop and Launch themselves
 * when time has to pass while the game is closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsStartup.h"
#include "game/audio/settings/Toggle.h"
#include "game/core/format/FloatToText.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/economy/Counters.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/locations/AvailableLocations.h"
#include "game/text/Localization.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::HardValueImprovementsType;
using kestrune::HardValueUpgrades;
using kestrune::UpgradeObjectType;
using kestrune::upgrade_object::UpgradeController;

// The real scenes on one store: each value the economy and the upgrades save, changed the way play
// changes it, must be what the next start of the game reads.
class RestartTableTest : public testing_support::WorldFixture {
 protected:
  // A start of the game on the store as it is (the game's own start-up, ads included), up to the House.
  void Start() {
    Stop();
    Launch();
  }
  // The game ends: what its objects save on the way out is written with the clock as it is now.
  void Stop() {
    // The world goes first: its objects save as they are destroyed and may still need the
    // singletons that the reset clears.
    world_.reset();
    engine::ResetStatics();
  }
  // Expects Stop to have run. It ends in the House or fails after 1200 frames, 20 seconds at 60 a
  // second.
  void Launch() {
    world_ = std::make_unique<engine::World>();
    scenes::RegisterGameScenes(world());
    engine::ui::InstallPointerRouting(world());
    kestrune::ads::StartAdsAndAnalytics(world(), {});
    world().Boot(scenes::kBoot);
    for (int i = 0; i < 60 * 20 && world().activeScene().buildIndex() != scenes::kHouse; ++i) {
      // A start without a stored privacy answer shows the popup, and pressing it here gets past
      // it; later starts find no such button and just run frames.
      if (engine::GameObject* accept = world().FindAnywhere("AcceptButton")) Press(accept);
      Frames(1);
    }
    ASSERT_EQ(world().activeScene().buildIndex(), scenes::kHouse);
    Frames(2);
  }
  // Until the loading screen has faded away and buttons can be pressed.
  void Settle() { Frames(60 * 4); }
  // Accepts the button's own object or a parent of it. The asserts need a void function and leave
  // only this one, so a failed press marks the test failed while the calling step carries on.
  void Press(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << object->path();
    auto pressed = engine::ui::Press(*button);
    ASSERT_TRUE(pressed.ok) << object->path() << ": " << pressed.reason;
    Frames(1);
  }
  // Passing true includes inactive entries, so the camera can be read after a restart, when its
  // panel has not been opened.
  UpgradeController* Entry(UpgradeObjectType type) {
    for (UpgradeController* c : world().activeScene().FindObjectsOfType<UpgradeController>(true)) {
      if (c->Type() == type) return c;
    }
    return nullptr;
  }
  kestrune::Counter& coins() { return *kestrune::Counter::instance(); }
};

TEST_F(RestartTableTest, EveryValueTheEconomyAndTheUpgradesSaveComesBack) {
  // The reading must show everything the play changes, since only the text it returns is compared
  // across the restart.
  struct Case {
    const char* what;
    std::function<void()> play;
    std::function<std::string()> read;
  };
  // Joins the entry's own levels and stage progress with the level ObjectsSaves keeps for the
  // whole kind, so either one failing to return changes the text.
  auto camera = [this] {
    UpgradeController* c = Entry(UpgradeObjectType::Camera);
    return c ? "level " + std::to_string(c->level()) + ", price level " + std::to_string(c->priceLevel()) +
                   ", in stage " + std::to_string(c->amountUpgraded()) + ", kind level " +
                   std::to_string(kestrune::upgrade_object::ObjectsSaves::instance()->ReturnLvl(UpgradeObjectType::Camera))
             : std::string("no camera");
  };
  const Case cases[] = {
      {"coins", [this] { coins().Add(1234.5); }, [this] { return std::to_string(coins().CoinsAmount()); }},
      {"tap income percent",
       [] { HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseTapIncome, 50); },
       [] { return std::to_string(kestrune::TapIncome::Instance()->IncomePerTap()); }},
      {"passive income percent",
       [] {
         // The store starts with a passive income of zero, and a percentage of zero is still zero.
         // The base has to be raised first for the bonus to show.
         kestrune::PassiveIncome::instance()->IncreaseIncome(2.5);
         HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreasePassiveIncome, 40);
       },
       [] { return std::to_string(kestrune::PassiveIncome::instance()->IncomeInSec()); }},
      {"energy capacity",
       [] { HardValueUpgrades::OnLevelUpgraded.Raise(HardValueImprovementsType::IncreaseEnergyAmount, 20); },
       [] { return std::to_string(kestrune::EnergyBar::Instance()->maxEnergy()); }},
      {"a bought level: price level, level, stage progress, incomes, coins",
       [this] {
         // The coins come first so that the three purchases below can be paid for, and the wait
         // lets the loading screen clear before the first press.
         coins().Add(1e6);
         Settle();
         Press(world().FindAnywhere("CameraButton"));
         Frames(60);
         for (int i = 0; i < 3; ++i) Press(&Entry(UpgradeObjectType::Camera)->buyButton()->gameObject());
       },
       [camera] {
         // A purchase touches the incomes as well as the levels, so both incomes are part of the
         // reading.
         return camera() + ", tap " + std::to_string(kestrune::TapIncome::Instance()->IncomePerTap()) + ", passive " +
                std::to_string(kestrune::PassiveIncome::instance()->IncomeInSec());
       }},
      {"subscribers",
       [] { kestrune::SubscribersBar::instance()->AddSubscriber(37); },
       [] { return std::to_string(kestrune::SubscribersBar::instance()->SubscribersAmount()); }},
      {"the subscribers goal claimed, and the location it earns",
       [this] {
         kestrune::SubscribersBar& bar = *kestrune::SubscribersBar::instance();
         // Adding the whole maximum fills the bar whatever count it starts from, which makes the
         // reward ready to claim.
         bar.AddSubscriber(bar.MaxSubscribersAmount());
         Settle();
         Press(&bar.gameObject());
         Frames(60);
         Press(world().FindAnywhere("GetButton"));
         Frames(60);
       },
       [] {
         auto* locations = kestrune::choose_location::AvailableLocations::instance();
         // The claim and the location it earns are reported together, so a restart that kept one
         // and lost the other would differ.
         return std::string(kestrune::SubscribersBar::instance()->isRewardClaimed() ? "claimed" : "not claimed") +
                (locations && locations->IsNewLocationOpened() ? ", a location to choose" : ", nothing to choose");
       }},
      {"the offline offer doubled through its ad",
       [this] {
         // Without an income per second there would be nothing to offer for the time away, as the
         // store starts with zero.
         kestrune::PassiveIncome::instance()->IncreaseIncome(2.0);
         Frames(1);
         engine::services().prefs().SetString("afkIncomeCanBeShowed", "true");
         // Stopping before the clock moves makes the game save its exit at the old time; the hour
         // then passes while it is closed. Launch follows on its own because the stop is already
         // done.
         Stop();
         engine::services().clock().Advance(std::chrono::hours(1));
         Launch();
         Settle();
         // Taken before the offer is collected, as the base for the payout check below.
         double before = coins().CoinsAmount();
         // The simulated network fills most requests after a while; a refused one is asked again.
         for (int i = 0; i < 60 * 60 && !kestrune::ads::AdsManager::Instance()->IsRewardedReady(); ++i) Frames(1);
         Press(world().FindAnywhere("CollectX2Button"));
         double offer = kestrune::PassiveIncome::instance()->afkIncomePopup->valueAmount;
         // At 2 coins a second a full hour would be 7200. The bound is far lower, and just makes
         // sure the offer is real before its doubling is measured.
         ASSERT_GT(offer, 1000.0);
         // The coins arrive only after the ad has run, so this waits up to 3600 frames. It stops
         // once a single offer has been paid while the next check wants two, so a payout that was
         // not doubled ends the wait and fails there.
         for (int i = 0; i < 60 * 60 && coins().CoinsAmount() < before + offer; ++i) Frames(1);
         EXPECT_GE(coins().CoinsAmount(), before + 2 * offer) << "twice the offer";
       },
       [this] {
         // An offer still open is added to the text, so one that came back after being collected
         // would differ even with the same balance.
         bool offered = kestrune::PassiveIncome::instance()->afkIncomePopup->gameObject().activeInHierarchy() &&
                        world().FindAnywhere("CollectX2Button")->activeInHierarchy();
         return std::to_string(coins().CoinsAmount()) + (offered ? ", offer open" : "");
       }},
      {"the music switch, the language and the number notation in Settings",
       [this] {
         // The switches answer only once the loading screen is gone, and the panel then gets half
         // a second to open.
         Settle();
         Press(world().FindAnywhere("SettingsButton"));
         Frames(30);
         for (const char* button : {"MusicSwitch", "LanguageButton", "NotationButton"}) Press(world().FindAnywhere(button));
       },
       [this] {
         kestrune::Toggle* music = world().FindAnywhere("MusicSwitch")->GetComponent<kestrune::Toggle>();
         // The language and the notation are reported as the numbers of their enum values, so the
         // texts on the buttons play no part.
         return std::string(music->isOn() ? "music on" : "music off") + ", language " +
                std::to_string(static_cast<int>(kestrune::Localization::Instance()->CurrentLanguage())) +
                ", notation " + std::to_string(static_cast<int>(kestrune::FloatToText::instance()->notation()));
       }},
      {"hard currency", [] { kestrune::HardValueCounter::instance()->Add(15); },
       [] { return std::to_string(kestrune::HardValueCounter::instance()->CoinsAmount()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::services().Reset();
    // A fixed clock keeps the time between two starts from counting as time away; the offline case
    // moves it on purpose.
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10, 0, 0)));
    // No passive income, so the balance only moves by what the case does.
    engine::services().prefs().SetString("_incomeInSec", "0.0");
    // A player past the tutorial, whose panels and switches all answer.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    Start();
    // Read before the play so the case can prove it changed something. A play without effect would
    // otherwise pass, since an unchanged value also survives a restart.
    std::string fresh = c.read();
    c.play();
    Frames(1);
    std::string played = c.read();
    EXPECT_NE(played, fresh) << "the play changed nothing";
    Start();
    // The readings are compared as text, where to_string writes floating values with six decimals,
    // so smaller differences do not count.
    EXPECT_EQ(c.read(), played);
  }
}

}  // namespace
