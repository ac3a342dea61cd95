/*
 * Runs the gem upgrades through a scene of nine entries, one for each improvement type, split into
 * three groups. Enter turns a list of price records into shared upgrade data, registers a scene
 * builder and loads it; the entries begin hidden, and either the group logic or Shown turns them
 * on. The tests then buy and compare labels, balance, saved text, log lines and the announcements
 * gathered by the fixture. Saved values have to be written before Enter, since the scene is built
 * and run for one frame there.
 */
#include "game/upgrades/HardValueUpgrades.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyData.h"
#include "game/tutorial/Tutorial.h"
#include "game/locations/LocationNumber.h"
#include "game/upgrades/HCUpgradeControlller.h"
#include "game/upgrades/HardValueUpgradeInfoSO.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::HardValueImprovementsType;
using kestrune::HardValueUpgrades;
using T = HardValueImprovementsType;

// Every upgrade event is kept as one text, type name and percent, such as "IncreaseTapIncome 5". A
// single vector comparison then checks the number, order and content of the announcements.
class HardValueUpgradesTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    HardValueUpgrades::OnLevelUpgraded.Connect([this](T type, int percent) {
      announced_.push_back(kestrune::hc_kestrune_core::EnumName(type) + " " + std::to_string(percent));
    });
  }

  // The entries of every type in three groups, with the given records; hidden objects, as built.
  void Enter(std::vector<kestrune::HardValueImprovement> records,
             kestrune::level_map::Locations location = kestrune::level_map::Locations::Forest) {
    auto info = std::make_shared<kestrune::HardValueUpgradeInfoSO>();
    info->HardValueImprovements = std::move(records);
    // The builder copies the data pointer and the location instead of referring to Enter's locals,
    // so it holds what it needs whenever the world runs it.
    world().RegisterScene(2, "Location", [info, location](engine::Scene& scene) {
      scene.CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = location;
      engine::GameObject* hardCounter = scene.CreateObject("Hard");
      hardCounter->AddComponent<kestrune::HardValueCounter>()->text = hardCounter->AddComponent<engine::ui::Text>();
      auto* groups = scene.CreateObject("Groups")->AddComponent<kestrune::HCUpgradeControlller>();
      engine::GameObject* list = scene.CreateObject("List");
      for (int i = 0; i < 9; ++i) {
        auto type = static_cast<T>(i);
        engine::GameObject* entry = list->AddChild(kestrune::hc_kestrune_core::EnumName(type));
        auto* upgrade = entry->AddComponent<HardValueUpgrades>();
        upgrade->type = type;
        upgrade->upgradeInfo = info;
        upgrade->levelText = entry->AddChild("Level")->AddComponent<engine::ui::Text>();
        upgrade->textCost = entry->AddChild("Cost")->AddComponent<engine::ui::Text>();
        engine::GameObject* max = entry->AddChild("Max");
        max->SetActive(false);
        upgrade->maxLevel = max;
        upgrade->_buyButton = entry->AddChild("Buy")->AddComponent<engine::ui::Button>();
        entry->AddChild("Bar")->AddComponent<engine::ui::Slider>();
        // Inactive from the start, so an entry that is on later was turned on by the group logic
        // or by the test itself.
        entry->SetActive(false);
        // Types 0 to 2 go to the first group, 3 to 5 to the second and 6 to 8 to the third; type
        // 4, for example, lands in the second. The group tests depend on this split.
        auto& group = i < 3 ? groups->firstHCUpgrades : i < 6 ? groups->secondHCUpgrades : groups->thirdHCUpgrades;
        group.emplace_back(entry);
      }
    });
    world().LoadSceneNow(2);
    Frames(1);
  }

  HardValueUpgrades& Entry(T type) {
    // The true argument includes inactive objects, without which entries that are still hidden
    // could not be found.
    for (auto* u : scene().FindObjectsOfType<HardValueUpgrades>(true)) {
      if (u->type == type) return *u;
    }
    // A type with no entry ends the test with an exception, so callers can use the reference
    // without a null check.
    throw std::logic_error("no entry");
  }
  // Shows one entry as its group would.
  HardValueUpgrades& Shown(T type) {
    // The frame after switching the entry on lets it run while active before a test reads its
    // labels, price and button.
    Entry(type).gameObject().SetActive(true);
    Frames(1);
    return Entry(type);
  }
  kestrune::HardValueCounter& hard() { return *kestrune::HardValueCounter::instance(); }
  // CanBuy does more than answer: it also takes the gems. From the starting 110, SetBalance(49)
  // spends 61. It is meant for lowering the balance; use hard().Add to raise it.
  void SetBalance(int amount) { hard().CanBuy(hard().CoinsAmount() - amount); }
  bool BuyEnabled(T type) { return Entry(type)._buyButton->interactable; }

  static kestrune::HardValueImprovement Record(T type, int percent, std::vector<int> cost, bool hidden = false) {
    kestrune::HardValueImprovement r;
    r.Type = type;
    r.Percent = percent;
    r.Cost = std::move(cost);
    r.Hidden = hidden;
    return r;
  }

  std::vector<std::string> announced_;
};

TEST_F(HardValueUpgradesTest, ThreePricesSellTwoLevelsAndEveryLevelAnnouncesItsPercent) {
  // A list of n prices sells n - 1 levels. Levels 0 and 1 cost 10 and 20, while the third price
  // only marks the end. Labels show the stored level plus one, so level 0 reads "Lvl. 1" and the
  // saved "2" reads "Lvl. 3".
  Enter({Record(T::IncreaseTapIncome, 5, {10, 20, 30})});
  HardValueUpgrades& tap = Shown(T::IncreaseTapIncome);
  EXPECT_EQ(tap.levelText->text, "Lvl. 1");
  EXPECT_EQ(tap.textCost->text, "10");
  tap.Purchase();
  EXPECT_EQ(tap.levelText->text, "Lvl. 2");
  EXPECT_EQ(tap.textCost->text, "20");
  tap.Purchase();
  // 110 is the balance a new save starts with; the two purchases take 10 and 20 and leave 80.
  EXPECT_EQ(hard().CoinsAmount(), 110 - 30);
  EXPECT_EQ(tap.levelText->text, "Lvl. 3");
  EXPECT_FALSE(tap.textCost->gameObject().activeSelf());
  EXPECT_TRUE(tap.maxLevel->activeSelf());
  EXPECT_FALSE(BuyEnabled(T::IncreaseTapIncome));
  // A purchase at the top level must do nothing: no charge, no third announcement and no change to
  // the saved level.
  tap.Purchase();
  EXPECT_EQ(hard().CoinsAmount(), 80) << "the last price is never charged";
  EXPECT_EQ(announced_, (std::vector<std::string>{"IncreaseTapIncome 5", "IncreaseTapIncome 5"}));
  EXPECT_EQ(engine::services().prefs().GetString("_level_IncreaseTapIncome"), "2");
}

TEST_F(HardValueUpgradesTest, AnExactBalanceBuysAndOneShortDoesNot) {
  Enter({Record(T::IncreaseEnergyAmount, 20, {50, 60, 70})});
  HardValueUpgrades& energy = Shown(T::IncreaseEnergyAmount);
  // One gem short of the price. Purchase is called directly, past the disabled button, so it has
  // to check the balance itself.
  SetBalance(49);
  EXPECT_FALSE(BuyEnabled(T::IncreaseEnergyAmount));
  energy.Purchase();
  EXPECT_EQ(energy.level(), 0);
  EXPECT_EQ(hard().CoinsAmount(), 49);
  // No frame runs between this and the next check, so the button must follow the counter's change
  // at once.
  hard().Add(1);
  EXPECT_TRUE(BuyEnabled(T::IncreaseEnergyAmount)) << "50 gems buy a price of 50";
  energy.Purchase();
  EXPECT_EQ(energy.level(), 1);
  EXPECT_EQ(hard().CoinsAmount(), 0);
}

TEST_F(HardValueUpgradesTest, EveryPurchaseCountsInTheLocationsCounterTheLastOneToo) {
  // Two prices leave one level to sell, so the first purchase below is also the last of its entry
  // and must still be counted. The second entry has another level left. Both add to one counter,
  // saved under "count" plus the location's name.
  Enter({Record(T::IncreaseTapIncome, 5, {1, 1}), Record(T::IncreasePassiveIncome, 5, {1, 1, 1})},
        kestrune::level_map::Locations::Forest);
  Shown(T::IncreaseTapIncome).Purchase();
  Shown(T::IncreasePassiveIncome).Purchase();
  EXPECT_EQ(engine::services().prefs().GetString("countForest"), "2");
  EXPECT_TRUE(logs_.Contains("Count: 1"));
  EXPECT_TRUE(logs_.Contains("Count: 2"));
}

TEST_F(HardValueUpgradesTest, DataThatDoesNotFitIsLoggedAndTheEntryDisabled) {
  engine::services().prefs().SetString("_level_IncreaseEnergyRestore", "7");
  // Three ways in which data does not fit: the first type has a record without prices, the second
  // has a saved level of 7 where three prices allow 0 to 2, and IncreaseEnergyAmount has no record
  // at all.
  Enter({Record(T::IncreaseTapIncome, 5, {}), Record(T::IncreaseEnergyRestore, 20, {10, 20, 30})});
  HardValueUpgrades& empty = Shown(T::IncreaseTapIncome);
  HardValueUpgrades& shortened = Shown(T::IncreaseEnergyRestore);
  HardValueUpgrades& missing = Shown(T::IncreaseEnergyAmount);
  for (HardValueUpgrades* u : {&empty, &shortened, &missing}) {
    EXPECT_TRUE(u->isDisabled()) << kestrune::hc_kestrune_core::EnumName(u->type);
    EXPECT_FALSE(u->_buyButton->interactable);
    // Buying from a disabled entry must have no effect; the balance of 110 and the empty
    // announcements below confirm it.
    u->Purchase();
  }
  EXPECT_EQ(shortened.level(), 2) << "clamped to the shortened list";
  EXPECT_EQ(hard().CoinsAmount(), 110);
  EXPECT_TRUE(announced_.empty());
  EXPECT_TRUE(logs_.Contains("IncreaseTapIncome has no prices"));
  EXPECT_TRUE(logs_.Contains("saved level 7 is outside 0..2"));
}

// The shown list must be in enum order, because the test collects active entries by counting types
// from 0 to 8 and compares the vectors element by element.
struct GroupCase {
  kestrune::level_map::Locations location;
  int locationNumber;
  bool tutorialDone;
  std::vector<T> shown;
};

TEST_F(HardValueUpgradesTest, GroupsFollowTheLocationNumberAndHiddenEntriesStayOff) {
  using L = kestrune::level_map::Locations;
  // The first location shows nothing until its tutorial is done, then the first group. The second
  // location shows that group without the tutorial, the third adds the second group and the fourth
  // adds the last. Seven of nine types appear at most, as two records are marked hidden.
  const std::vector<GroupCase> cases{
      {L::House, 1, false, {}},
      {L::House, 1, true, {T::IncreasePassiveIncome, T::IncreaseTapIncome}},
      {L::Forest, 2, false, {T::IncreasePassiveIncome, T::IncreaseTapIncome}},
      {L::Gym, 3, false, {T::IncreasePassiveIncome, T::IncreaseTapIncome, T::IncreaseBoostModeTime, T::IncreaseEnergyRestore}},
      {L::Minecraft, 4, false,
       {T::IncreasePassiveIncome, T::IncreaseTapIncome, T::IncreaseBoostModeTime, T::IncreaseEnergyRestore,
        T::IncreaseEnergyAmount, T::IncreaseSoftValueFromQuests, T::IncreasePercentForBoostMode}},
  };
  for (const GroupCase& c : cases) {
    // Each case gets a new fixture. The pair closes the world left by the previous pass, or by the
    // framework's own SetUp, and opens another; the last one is closed by the framework's
    // TearDown.
    TearDown();
    SetUp();
    // The location number is the place of the location in the player's own order.
    engine::services().prefs().SetString(kestrune::hc_kestrune_core::EnumName(c.location) + "_number",
                                         std::to_string(c.locationNumber));
    engine::services().prefs().SetString("tutorForHC", c.tutorialDone ? "true" : "false");
    std::vector<kestrune::HardValueImprovement> records;
    for (int i = 0; i < 9; ++i) {
      auto type = static_cast<T>(i);
      bool hidden = type == T::IncreaseSoftValueGifts || type == T::IncreaseSoftValueFromRewards;
      records.push_back(Record(type, 5, {1, 2}, hidden));
    }
    Enter(records, c.location);
    // Stops the test if the saved number was not taken up, since the expected groups would then
    // belong to another location.
    ASSERT_EQ(kestrune::LocationNumber::instance()->CurrentLocationNumber(), c.locationNumber);
    std::vector<T> shown;
    for (int i = 0; i < 9; ++i) {
      if (Entry(static_cast<T>(i)).gameObject().activeSelf()) shown.push_back(static_cast<T>(i));
    }
    EXPECT_EQ(shown, c.shown) << c.locationNumber << (c.tutorialDone ? " after the tutorial" : "");
  }
}

TEST_F(HardValueUpgradesTest, TheBoosterTutorialOpensTheFirstGroupInTheFirstLocation) {
  // No number is saved for House, so it counts as the first location, where the group waits for
  // the tutorial.
  Enter({Record(T::IncreasePassiveIncome, 5, {1, 2})}, kestrune::level_map::Locations::House);
  EXPECT_FALSE(Entry(T::IncreasePassiveIncome).gameObject().activeSelf());
  // The event is raised by hand and the group must open within the call, as no frame follows. The
  // saved flag is the one that keeps the group open at later starts.
  kestrune::Tutorial::OnTutorialEnds.Raise(Dialogs::tutorEnergyBoosterDialog);
  EXPECT_TRUE(Entry(T::IncreasePassiveIncome).gameObject().activeSelf());
  EXPECT_EQ(engine::services().prefs().GetString("tutorForHC"), "true");
}

}  // namespace
