#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "game/economy/Counters.h"
#include "game/locations/ChooseLocationPopup.h"
#include "game/locations/LevelMapController.h"
#include "game/locations/LevelMapSceneController.h"
#include "game/locations/LocationNumber.h"
#include "game/sdk/SdkStartup.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"
#include "tests/integration/balance/BalanceBot.h"

namespace {

using kestrune::level_map::Locations;

constexpr double kLimitPerLocation = 4 * 3600.0;

// A fresh game played through the real scenes by the balance bot, from the privacy popup to the
// last location's goal, walking the map between locations as a player does. The tutorial is taken as
// done: its disco ball and rewards would make the House's time a measure of the tutorial rather than
// of steady play (the bot walks it in BalanceTest).
class JourneyTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
    plumix_sdk::StartSdk(world());
    world().Boot(scenes::kBoot);
  }
  int ActiveScene() { return world().activeScene().buildIndex(); }
  bool WaitForScene(int index, double limit = 6.0) {
    for (double t = 0.0; t < limit && ActiveScene() != index; t += 1.0 / 32.0) world().Step(1.0f / 32.0f);
    // The fade lifts and the scene's first frames run before the player acts.
    for (int i = 0; i < 32; ++i) world().Step(1.0f / 32.0f);
    return ActiveScene() == index;
  }
  // A touch at the button's centre, which must be the topmost thing there.
  bool Tap(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    bool ok = button && engine::ui::Press(*button).ok;
    world().Step(1.0f / 32.0f);
    return ok;
  }
  std::string Pref(const std::string& key) { return engine::services().prefs().GetString(key, "<absent>"); }
  Locations Here() {
    auto* number = kestrune::LocationNumber::instance();
    return number ? number->CurrentLocation() : Locations::None;
  }
  std::map<std::string, int> ObjectLevels() {
    std::map<std::string, int> levels;
    for (auto* entry : world().activeScene().FindObjectsOfType<kestrune::upgrade_object::UpgradeController>(true)) {
      levels[entry->gameObject().name()] = entry->level();
    }
    return levels;
  }
};

TEST_F(JourneyTest, AFreshGameIsPlayedFromThePrivacyPopupToTheMinecraftGoal) {
  // The privacy popup shows once the publisher's services have started.
  for (int i = 0; i < 64 && !world().FindAnywhere("AcceptButton"); ++i) world().Step(1.0f / 32.0f);
  engine::GameObject* accept = world().FindAnywhere("AcceptButton");
  ASSERT_TRUE(accept && accept->GetComponent<engine::ui::Button>() &&
              engine::ui::Press(*accept->GetComponent<engine::ui::Button>()).ok);
  ASSERT_TRUE(WaitForScene(scenes::kHouse));

  const int rewards[] = {500, 20000, 500000, 10000000};
  std::vector<Locations> visited;
  std::map<std::string, int> houseLevels;
  double total = 0.0;
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE("location number " + std::to_string(number));
    Locations here = Here();
    ASSERT_NE(here, Locations::None);
    visited.push_back(here);
    const std::string name = kestrune::hc_kestrune_core::EnumName(here);
    EXPECT_EQ(kestrune::LocationNumber::instance()->CurrentLocationNumber(), number);

    balance::Bot bot(world());
    balance::LocationResult result = bot.Play(kLimitPerLocation);
    total += result.seconds;
    std::printf("%s (location %d): %s after %.1f min, %d purchases, %d/%d subscribers\n", name.c_str(), number,
                result.reached ? "goal reached" : "goal missed", result.seconds / 60.0, result.purchases,
                result.subscribers, result.goal);
    ASSERT_TRUE(result.reached);
    EXPECT_EQ(result.goal, kestrune::SubscribersBar::kGoals[static_cast<std::size_t>(number - 1)]);
    if (number == 1) {
      EXPECT_GE(result.seconds, 15 * 60.0) << "the House takes a quarter of an hour at least";
      EXPECT_LE(result.seconds, 30 * 60.0) << "and half an hour at most";
    }

    // The reward: claimable, paid once, remembered for this location.
    EXPECT_EQ(Pref("rewardForSubscribersClaimed" + name), "false");
    double coins = kestrune::Counter::instance()->CoinsAmount();
    int hard = kestrune::HardValueCounter::instance()->CoinsAmount();
    double perSecond = result.incomePerSecond;
    ASSERT_TRUE(bot.ClaimReward());
    double paid = kestrune::Counter::instance()->CoinsAmount() - coins;
    EXPECT_GE(paid, rewards[number - 1]);
    EXPECT_LE(paid, rewards[number - 1] + perSecond + 1.0) << "the reward and at most one second of income";
    EXPECT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount(), hard + 120);
    EXPECT_EQ(Pref("rewardForSubscribersClaimed" + name), "true");
    EXPECT_FALSE(Tap("Canvas/Hud/SubscribersBar/Button")) << "claimed once";
    if (number == 1) houseLevels = ObjectLevels();
    if (number == 4) break;

    // To the map, which levels up and offers what is left; the choice is built and entered.
    ASSERT_TRUE(Tap("Canvas/Hud/LevelMapButton"));
    ASSERT_TRUE(WaitForScene(scenes::kLevelMap));
    auto* map = kestrune::level_map::LevelMapController::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Level(), number + 1);
    auto* popup = world().activeScene().FindObjectOfType<kestrune::choose_location::ChooseLocationPopup>();
    ASSERT_TRUE(popup && popup->IsOpen());
    auto entries = world().activeScene().FindObjectsOfType<kestrune::choose_location::ChooseLocationObject>();
    ASSERT_EQ(entries.size(), number < 3 ? 2u : 1u);
    // Minecraft is kept for last, so the journey ends there as the game's order suggests.
    Locations chosen = entries.front()->Location();
    for (auto* entry : entries) chosen = std::min(chosen, entry->Location());
    const std::string chosenName = kestrune::hc_kestrune_core::EnumName(chosen);
    ASSERT_TRUE(Tap("Canvas/ChooseLocationPopup/Panel/Entries/Choose" + chosenName + "/Button"));
    EXPECT_FALSE(popup->IsOpen());
    const std::string plot = "Canvas/Plots/Slot" + std::to_string(number + 1);
    EXPECT_TRUE(world().Find(plot + "/" + chosenName)->activeSelf());
    int target = kestrune::level_map::LevelMapSceneController::instance()->GetScene(chosen);
    world().Step(1.0f);
    ASSERT_TRUE(Tap(plot));
    ASSERT_TRUE(WaitForScene(target));
    EXPECT_EQ(Here(), chosen);
  }
  std::printf("The whole journey: %.1f min\n", total / 60.0);
  EXPECT_LE(total, 5 * 3600.0) << "about five hours of steady play";

  // Back on the map: every plot built, the map at its last level, and the House as the player left it.
  ASSERT_TRUE(Tap("Canvas/Hud/LevelMapButton"));
  ASSERT_TRUE(WaitForScene(scenes::kLevelMap));
  EXPECT_EQ(kestrune::level_map::LevelMapController::Instance()->Level(), 4);
  EXPECT_EQ(Pref("levelMap_level"), "4");
  EXPECT_FALSE(world().activeScene().FindObjectOfType<kestrune::choose_location::ChooseLocationPopup>()->IsOpen());
  EXPECT_EQ(Pref("availableLocations"), R"({"Forest":false,"Gym":false,"Minecraft":false})");
  ASSERT_TRUE(Tap("Canvas/Plots/Slot1"));
  ASSERT_TRUE(WaitForScene(scenes::kHouse));
  EXPECT_EQ(kestrune::LocationNumber::instance()->CurrentLocationNumber(), 1);
  EXPECT_EQ(ObjectLevels(), houseLevels);
  auto* bar = kestrune::SubscribersBar::instance();
  EXPECT_GE(bar->SubscribersAmount(), kestrune::SubscribersBar::kGoals[3]) << "the channel's count, shared";
  EXPECT_EQ(bar->MaxSubscribersAmount(), kestrune::SubscribersBar::kGoals[0]) << "the House keeps its own goal";
  EXPECT_EQ(Pref("rewardForSubscribersClaimedHouse"), "true");
  EXPECT_EQ(visited.size(), 4u);
}

}  // namespace
