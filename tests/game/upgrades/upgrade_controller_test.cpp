/*
 * Checks buying through UpgradeController, in single mode and in Max mode: price, availability,
 * state, saved keys and signals. A test describes an entry with an EntryDef, and EnterWith() sets
 * the coins and starts a scene holding that entry. Purchases go mostly through Buy() directly, and
 * the outcome is read from the entry, the coin counter, the preferences and the log. Preferences
 * survive ResetWorld(), which is how a next start of the game is played, but not
 * engine::services().Reset(), which gives a case a fresh beginning.
 */
#include "game/upgrades/UpgradeController.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/culture/Culture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/core/format/FloatToText.h"
#include "tests/game/upgrades/UpgradesFixture.h"

namespace {

using kestrune::UpgradeObjectType;
using kestrune::level_map::Locations;
using kestrune::upgrade_object::State;
using upgrades_test::EntryDef;
using upgrades_test::Limits;
using upgrades_test::Prices;
using upgrades_test::UpgradeController;
using upgrades_test::UpgradesFixture;

class UpgradeControllerTest : public UpgradesFixture {
 protected:
  // Coins are set before the scene starts, so the first frame already judges the price against
  // them. The entry is made inside the Enter() callback and belongs to that scene, so after
  // ResetWorld() a new pointer is needed.
  UpgradeController* EnterWith(EntryDef def, float coins, Locations location = Locations::House) {
    SetCoins(coins);
    UpgradeController* entry = nullptr;
    Enter([&] { entry = AddEntry(def); }, location);
    return entry;
  }
  void SwitchToMax(UpgradeController* entry) { entry->SwitchBuyAmount(true); }
  bool Click(UpgradeController* entry) {
    engine::ui::PressResult result = engine::ui::Press(*entry->buyButton());
    EXPECT_TRUE(result.ok) << result.reason;
    return result.ok;
  }
};

TEST_F(UpgradeControllerTest, ASingleLevelCostingExactlyTheCoinsCanBeBought) {
  EntryDef def;
  def.cost = Prices({100, 150, 200});
  UpgradeController* entry = EnterWith(def, 100);
  EXPECT_TRUE(entry->isAvailableToBuy());
  // State and availability are separate answers: with coins equal to the price the state is still
  // NotEnoughMoney, yet the purchase is allowed.
  EXPECT_EQ(entry->State(), State::NotEnoughMoney);
  EXPECT_EQ(entry->buyButton()->gameObject().GetComponentInChildren<engine::ui::Text>()->text, "100.0");

  entry->Buy();
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f);
  EXPECT_EQ(entry->level(), 1);
  EXPECT_FLOAT_EQ(entry->cost(), 150.0f);
  EXPECT_FALSE(entry->isAvailableToBuy()) << "the next price is checked right after the purchase";
  EXPECT_EQ(entry->levelText->text, "Lvl. 2");
}

// A price level past the table would make every level free; a negative one reads outside it.
TEST_F(UpgradeControllerTest, AStoredPriceLevelOutsideTheTableIsClampedToItOnce) {
  // With three prices the table's entries are 0 to 2, but the upper clamp is 3, one past the last;
  // the lower clamp is 0. The cost is compared for the lower case alone.
  struct Case {
    const char* stored;
    int priceLevel;
    double cost;
  };
  for (Case c : {Case{"7", 3, 0.0}, Case{"-4", 0, 100.0}}) {
    SCOPED_TRACE(c.stored);
    // The reset precedes SetString, or the stored level would be lost. Clearing the log lets the
    // count of one message hold for each case.
    engine::services().Reset();
    logs_.Clear();
    engine::services().prefs().SetString("Camera_priceLevel", c.stored);
    EntryDef def;
    def.cost = Prices({100, 150, 200});
    UpgradeController* entry = EnterWith(def, 0);
    EXPECT_EQ(entry->priceLevel(), c.priceLevel);
    EXPECT_EQ(engine::services().prefs().GetString("Camera_priceLevel"), std::to_string(c.priceLevel));
    EXPECT_EQ(logs_.Count("outside its cost table"), 1);
    if (c.priceLevel == 0) {
      EXPECT_EQ(entry->cost(), c.cost);
    }
    Frames(30);
    EXPECT_EQ(logs_.Count("outside its cost table"), 1) << "said once, not every frame";
  }
}

TEST_F(UpgradeControllerTest, MaxModeBuysTheLongestAffordableRunOfLevels) {
  struct Case {
    float coins;
    int levels;
    float price;
    bool interactable;
  } cases[] = {
      {30, 2, 30, true},    // 10 + 20 fill the coins exactly
      {69, 2, 30, true},    // 40 more would pass them
      {70, 3, 70, true},
      {9, 0, 10, false},    // the next level alone is dearer: the single display
      {500, 4, 135, true},  // the table ends at the location's limit of 4
  };
  for (const Case& c : cases) {
    ResetWorld();
    // The level bought in the previous case is saved, so the services are reset along with the
    // world; otherwise the next entry would start above level 0.
    engine::services().Reset();
    EntryDef def;
    def.info = Limits(4);
    // The running totals are 10, 30, 70, 135 and 235. With 500 coins the fifth level is affordable
    // too, and it is the limit of 4 that keeps it out.
    def.cost = Prices({10, 20, 40, 65, 100});
    UpgradeController* entry = EnterWith(def, c.coins);
    SwitchToMax(entry);
    EXPECT_EQ(entry->amountOfLevelsAdd(), c.levels) << c.coins;
    EXPECT_FLOAT_EQ(entry->cost(), c.price) << c.coins;
    EXPECT_EQ(entry->isAvailableToBuy(), c.interactable) << c.coins;
    if (!c.interactable) continue;
    entry->Buy();
    EXPECT_EQ(entry->level(), c.levels) << c.coins;
    EXPECT_FLOAT_EQ(coins().CoinsAmount(), c.coins - c.price) << c.coins;
  }
}

TEST_F(UpgradeControllerTest, MaxModeStopsAtTheFirstGatedLevel) {
  EntryDef def;
  auto info = std::make_shared<kestrune::upgrade_object::ObjectUpgradeInfoSO>(*Limits(10));
  info->Requirement = UpgradeObjectType::Charisma;
  info->RequirementsInfo = {{3, {{2}}}};  // the third level needs Charisma at 2
  def.info = info;
  def.cost = Prices({10, 20, 40, 65});
  // 1000 coins would pay for the four listed prices, 135 in all; the gate on level 3 ends the run
  // after 10 + 20 = 30.
  UpgradeController* entry = EnterWith(def, 1000);
  SwitchToMax(entry);
  EXPECT_EQ(entry->amountOfLevelsAdd(), 2);
  entry->Buy();
  EXPECT_EQ(entry->level(), 2);
  EXPECT_EQ(entry->State(), State::RequirementBlock);
  EXPECT_FALSE(entry->isAvailableToBuy());
  // The greyed button shows what the gated level costs, not the 30 just charged.
  EXPECT_FLOAT_EQ(entry->cost(), 40.0f);
  EXPECT_EQ(entry->buyButton()->gameObject().GetComponentInChildren<engine::ui::Text>()->text, "40.0");
  // The record is keyed by the kind and the gated level. The comparison is on the exact JSON text,
  // so field order and spacing count.
  EXPECT_EQ(Pref("Camera_requirementsSave"), R"({"LevelBlocked_Camera_3":{"Item1":0,"Item2":false}})");
}

TEST_F(UpgradeControllerTest, AMaxPurchaseCompletesEveryStageItCrosses) {
  // Starting 3 levels into a stage, 12 more make 15, which is three stages of five with nothing
  // left over.
  engine::services().prefs().SetString("Camera_amountUpgraded", "3");
  EntryDef def;
  UpgradeController* entry = EnterWith(def, 120);
  std::vector<UpgradeObjectType> completed;
  engine::ScopedConnection c = UpgradeController::OnUpgradeComplete.Connect(
      [&](UpgradeObjectType type) { completed.push_back(type); });
  SwitchToMax(entry);
  ASSERT_EQ(entry->amountOfLevelsAdd(), 12);
  entry->Buy();
  EXPECT_EQ(completed.size(), 3u);
  EXPECT_EQ(entry->amountUpgraded(), 0);
  EXPECT_EQ(Pref("Camera_amountUpgraded"), "0");
  EXPECT_TRUE(logs_.Contains("UpgradeStarted"));

  // The bar fills to full, then empties.
  float highest = 0.0f;
  // The slider ends on 0 whether or not it was filled, so its peak over twenty frames is what
  // proves the fill.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    highest = std::max(highest, entry->sliderProgress()->value());
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);
  EXPECT_FLOAT_EQ(entry->sliderProgress()->value(), 0.0f);
}

TEST_F(UpgradeControllerTest, OnePurchaseAnnouncesGainsThenTheLevelThenCountsIt) {
  EntryDef def;
  def.cost = upgrades_test::CostTable({{50, 7, 2.5f, 1.5f}, {60}, {70}});
  // The coins cover the first two prices, 50 + 60, so the direct Buy() at the end goes through as
  // well.
  UpgradeController* entry = EnterWith(def, 110);
  std::vector<std::string> order;
  engine::Connections c;
  c += kestrune::Counter::OnCoinsAmountSpend.Connect([&](int spent) { order.push_back("spent " + std::to_string(spent)); });
  c += UpgradeController::OnIncreaseIncomeAndSubscribers.Connect([&](float tap, float passive, int subscribers) {
    order.push_back("gains " + std::to_string(tap) + " " + std::to_string(passive) + " " + std::to_string(subscribers));
  });
  // Reading the saves from inside the signal pins the order: the new level is saved before
  // OnLevelClaimed, and the purchase counter is raised after it.
  c += UpgradeController::OnLevelClaimed.Connect([&](UpgradeObjectType) {
    order.push_back("claimed, saved level " + std::to_string(saves().ReturnLvl(UpgradeObjectType::Camera)) +
                    ", count " + Pref("countHouse"));
  });
  ASSERT_TRUE(Click(entry));
  EXPECT_EQ(order, (std::vector<std::string>{"spent 50", "gains 2.500000 1.500000 7", "claimed, saved level 1, count 0"}));
  EXPECT_EQ(Pref("countHouse"), "1");
  EXPECT_TRUE(logs_.Contains("Count: 1"));
  entry->Buy();
  EXPECT_TRUE(logs_.Contains("Count: 2"));
  EXPECT_EQ(Pref("Camera_level"), "2");
  EXPECT_EQ(Pref("Camera_priceLevel"), "2");
}

TEST_F(UpgradeControllerTest, ThePurchaseCounterSurvivesTheNextStart) {
  // The returned entry is used at once and not kept, because the ResetWorld() that follows ends
  // its scene.
  EnterWith(EntryDef{}, 100)->Buy();
  ResetWorld();
  logs_.Clear();
  UpgradeController* entry = EnterWith(EntryDef{}, 100);
  EXPECT_FALSE(logs_.Contains(engine::LogLevel::Error, "countHouse")) << "both writers keep one form";
  entry->Buy();
  EXPECT_TRUE(logs_.Contains("Count: 2"));
}

TEST_F(UpgradeControllerTest, ResettingObjectsShareTheirCurveAndStayWithinTheirLimit) {
  // A Gym object in the player's second location; the shared curve already stands at 20 from
  // another location, and the object's own level starts at 0.
  NumberLocation(Locations::Gym, 2);
  engine::services().prefs().SetString("TorbekFirstUpgradingObject_level", "20");
  EntryDef def;
  def.type = UpgradeObjectType::ShoeGym;
  def.isReseting = true;
  def.priceType = kestrune::upgrade_object::PriceLevelType::TorbekFirstUpgradingObject;
  auto info = std::make_shared<kestrune::upgrade_object::ObjectUpgradeInfoSO>(*Limits(25, 90, 90, 90));
  info->LevelMaxForResetingObjects = 3;
  def.info = info;
  // Ninety-one prices cover price levels 0 to 90. At 10 coins a level, 1000 coins pay for far more
  // than three, so the limit is what stops Max mode.
  def.cost = Prices(std::vector<float>(91, 10.0f));
  UpgradeController* entry = EnterWith(def, 1000, Locations::Gym);
  EXPECT_EQ(entry->priceLevel(), 20);
  SwitchToMax(entry);
  EXPECT_EQ(entry->amountOfLevelsAdd(), 3) << "the level limit holds in Max mode too";
  entry->Buy();
  EXPECT_EQ(entry->level(), 3);
  // The shared curve moves from 20 to 23 under its own key while the object's level goes from 0 to
  // 3; no separate price level is saved for the object.
  EXPECT_EQ(Pref("TorbekFirstUpgradingObject_level"), "23");
  EXPECT_EQ(Pref("ShoeGym_level"), "3");
  EXPECT_EQ(Pref("ShoeGym_priceLevel"), "<absent>");
  EXPECT_EQ(entry->State(), State::MaxLvl);
  EXPECT_EQ(entry->levelText->text, "Lvl. 4");
  EXPECT_TRUE(entry->maxLvlBlock->activeSelf());
  EXPECT_FALSE(entry->textBlock->activeSelf());
}

TEST_F(UpgradeControllerTest, InTheFourthLocationStagesTakeTenLevelsAndResettingObjectsGoTo40) {
  NumberLocation(Locations::Minecraft, 4);
  EntryDef def;
  def.type = UpgradeObjectType::MinecraftPig;
  def.isReseting = true;
  def.info = Limits(25, 90, 90, 90);
  // At one coin a level, 1000 coins are ample, so the 40 levels come from the limit; with ten
  // levels to a stage that makes four completions.
  def.cost = Prices(std::vector<float>(91, 1.0f));
  std::vector<UpgradeObjectType> completed;
  engine::ScopedConnection c = UpgradeController::OnUpgradeComplete.Connect(
      [&](UpgradeObjectType type) { completed.push_back(type); });
  UpgradeController* entry = EnterWith(def, 1000, Locations::Minecraft);
  EXPECT_EQ(entry->amountToUpgrade(), 10);
  SwitchToMax(entry);
  EXPECT_EQ(entry->amountOfLevelsAdd(), 40);
  entry->Buy();
  EXPECT_EQ(completed.size(), 4u);
  EXPECT_EQ(entry->State(), State::MaxLvl);
}

TEST_F(UpgradeControllerTest, ALockedObjectIsUnlockedForItsPriceOnlyInTheFirstLocation) {
  EntryDef def;
  auto info = std::make_shared<kestrune::upgrade_object::ObjectUpgradeInfoSO>(*Limits(5, 5));
  info->NeedToBeUnlocked = true;
  info->UnlockPrice = 300;
  def.info = info;
  UpgradeController* entry = EnterWith(def, 300);
  auto* cover = entry->gameObject().GetComponentInChildren<kestrune::Block>();
  EXPECT_TRUE(cover->isLocked());
  EXPECT_TRUE(entry->isAvailableToBuy()) << "single mode allows equal coins";
  EXPECT_EQ(entry->textCost->text, "300");
  SwitchToMax(entry);
  EXPECT_FALSE(entry->isAvailableToBuy()) << "Max mode asks for more than the price";
  entry->SwitchBuyAmount(false);

  // Takes one coin away, leaving 299 against a price of 300; the Buy() that follows must change
  // neither the coins nor the lock.
  coins().Buy(1);
  entry->Buy();
  EXPECT_FALSE(entry->isUnlocked()) << "short of coins nothing is unlocked";
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 299.0f);
  coins().Add(1);
  entry->Buy();
  EXPECT_TRUE(entry->isUnlocked());
  EXPECT_FALSE(cover->isLocked());
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f);
  EXPECT_EQ(Pref("Camera_isUnlocked"), "true");
  EXPECT_EQ(entry->level(), 0);

  // The same info still asks for an unlock, but in location number 2 it is not applied. The saved
  // Camera_isUnlocked survives the reset, and the new kind does not share that key.
  ResetWorld();
  NumberLocation(Locations::Gym, 2);
  def.type = UpgradeObjectType::GymBG;
  entry = EnterWith(def, 10, Locations::Gym);
  EXPECT_TRUE(entry->isAvailableToBuy());
  EXPECT_FALSE(entry->gameObject().GetComponentInChildren<kestrune::Block>()->isLocked());
}

TEST_F(UpgradeControllerTest, AClickOnADisabledBuyButtonOnlyLogs) {
  EntryDef def;
  def.cost = Prices({100});
  UpgradeController* entry = EnterWith(def, 10);
  // Buy() is called directly, so the refusal comes from its own check and not from the button
  // ignoring a press.
  entry->Buy();
  EXPECT_TRUE(logs_.Contains("Not enough money"));
  EXPECT_EQ(entry->level(), 0);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 10.0f);
}

// An entry's price is formatted again only when what it shows would change; every change that
// does alter it reaches the text at once, in a hidden panel too, so the panel opens on a current price.
TEST_F(UpgradeControllerTest, APriceInAHiddenPanelFollowsEveryChangeOfWhatItShows) {
  EntryDef def;
  def.cost = Prices({10, 1500, 2500000});
  SetCoins(5000);
  UpgradeController* entry = nullptr;
  kestrune::FloatToText* format = nullptr;
  engine::ui::CanvasGroup* panel = nullptr;
  Enter([&] {
    format = scene().CreateObject("FloatToText")->AddComponent<kestrune::FloatToText>();
    engine::GameObject* hidden = root()->AddChild("Panel");
    panel = hidden->AddComponent<engine::ui::CanvasGroup>();
    panel->alpha = 0.0f;
    entry = AddEntry(def, hidden);
  });
  // A reference to the live text, so each step reads what the entry holds now. No frame runs
  // between a change and its check, so an update left for the next frame would fail.
  std::string& shown = entry->textCost->text;
  // Optional, so that the culture can change midway through the steps and stay in force to the end
  // of the test.
  std::optional<engine::ScopedCulture> culture;
  // The steps build on each other and cannot be reordered: the first purchase moves the price from
  // 10 to 1500, the second from 1500 to 2500000. Writing "?" over the text shows that the entry
  // must notice a changed text even when the price behind it is the same.
  const struct {
    const char* change;
    std::function<void()> make;
    const char* price;
  } steps[] = {
      {"the first frame", [] {}, "10.0"},
      {"more coins", [&] { coins().Add(1); }, "10.0"},
      {"a purchase", [&] { entry->Buy(); }, "1.5K"},
      {"the notation", [&] { format->SetNotation(kestrune::NumberNotation::Scientific); }, "1.5e3"},
      {"the text written over, then coins", [&] { shown = "?"; coins().Add(1); }, "1.5e3"},
      {"the notation back", [&] { format->SetNotation(kestrune::NumberNotation::Letters); }, "1.5K"},
      {"the culture, then coins", [&] { culture.emplace("ru-RU"); coins().Add(1); }, "1,5K"},
      {"another purchase", [&] { coins().Add(2500000); entry->Buy(); }, "2,5M"},
  };
  for (const auto& step : steps) {
    step.make();
    EXPECT_EQ(shown, step.price) << step.change;
  }
  panel->alpha = 1.0f;
  EXPECT_EQ(shown, "2,5M") << "the panel opens on the current price";
}

}  // namespace
