/*
 * Builds a small location scene in memory so that upgrade tests can run real entries against a
 * real coin counter and level store. A test first writes saved values with NumberLocation and
 * SetCoins, then calls Enter, whose callback adds entries made from EntryDef by AddEntry. Cost
 * tables are produced as text and read back through column indexes, so prices take the same
 * parsing path as game data. After Enter, tests reach the live counter and levels through coins()
 * and saves(), and the stored text through Pref.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/locations/LocationNumber.h"
#include "game/text/TextAsset.h"
#include "game/upgrades/Block.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/Requirements.h"
#include "game/upgrades/UpgradeController.h"
#include "tests/common/WorldFixture.h"

namespace upgrades_test {

using kestrune::UpgradeObjectType;
using kestrune::level_map::Locations;
using kestrune::upgrade_object::ObjectUpgradeInfoSO;
using kestrune::upgrade_object::PriceLevelType;
using kestrune::upgrade_object::UpgradeController;

// One line of a cost table.
struct Line {
  float price = 10.0f;
  int subscribers = 1;
  float tap = 0.0f;
  float passive = 0.0f;
};

// A cost table with the columns price, subscribers, tap, passive, shown tap, shown passive.
inline std::shared_ptr<const kestrune::ObjectUpgradeCostSO> CostTable(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& l : lines) {
    // Row i holds the values of level i. std::to_string writes six decimals, so 10 becomes
    // "10.000000" and finer fractions are lost. The two shown columns are cut to whole numbers by
    // the cast: a tap of 2.9 is shown as 2.
    text += std::to_string(l.price) + "," + std::to_string(l.subscribers) + "," + std::to_string(l.tap) + "," +
            std::to_string(l.passive) + "," + std::to_string(static_cast<int>(l.tap)) + "," +
            std::to_string(static_cast<int>(l.passive)) + "\n";
  }
  auto cost = std::make_shared<kestrune::ObjectUpgradeCostSO>();
  cost->filePath = std::make_shared<TextAsset>(text, "test table");
  // These indexes follow the order in which the loop above writes its cells. Change one and the
  // other must change too, or a level would read a neighbouring column.
  cost->priceColumn = 0;
  cost->amountSubscribersColumn = 1;
  cost->tapIncomeColumn = 2;
  cost->passiveIncomeColumn = 3;
  cost->tapIncomeColumnVisual = 4;
  cost->passiveIncomeColumnVisual = 5;
  return cost;
}

// Prices only, everything else 1 subscriber and no income.
inline std::shared_ptr<const kestrune::ObjectUpgradeCostSO> Prices(const std::vector<float>& prices) {
  std::vector<Line> lines;
  for (float p : prices) lines.push_back({p});
  return CostTable(lines);
}

// One cap for each place in the player's order of locations. A cap left out is 0, so Limits(25)
// gives an ordinary entry levels to sell in the first location alone. The result points to const;
// a test that needs further fields copies the object and changes the copy.
inline std::shared_ptr<const ObjectUpgradeInfoSO> Limits(int first, int second = 0, int third = 0, int fourth = 0) {
  auto info = std::make_shared<ObjectUpgradeInfoSO>();
  info->LevelMaxFirstLocation = first;
  info->LevelMaxSecondLocation = second;
  info->LevelMaxThirdLocation = third;
  info->LevelMaxFourthLocation = fourth;
  return info;
}

// What a test may vary about one entry. By default there are 30 prices of 10 under a cap of 25, so
// the price table does not run out before the cap is reached.
struct EntryDef {
  UpgradeObjectType type = UpgradeObjectType::Camera;
  std::shared_ptr<const ObjectUpgradeInfoSO> info = Limits(25);
  std::shared_ptr<const kestrune::ObjectUpgradeCostSO> cost = Prices(std::vector<float>(30, 10.0f));
  bool isReseting = false;
  PriceLevelType priceType = PriceLevelType::FirstUpgradingObject;
};

// A location scene with the pieces an upgrade entry talks to: the coin counter, the location number
// and the object levels. Entries are built the way the panels build them.
class UpgradesFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The base goes first because the pointer routing is installed on world().
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
  }

  // The number this location gets when it is entered; it is the player's n-th location.
  void NumberLocation(Locations location, int number) {
    // The key is the location's name plus "_number", such as "Gym_number" holding "4". Write it
    // before Enter, so the number is already stored when the LocationNumber component is created.
    engine::services().prefs().SetString(kestrune::hc_kestrune_core::EnumName(location) + "_number",
                                         std::to_string(number));
  }
  // Writes the saved balance and does not touch a live counter. It belongs before Enter, which
  // creates the counter; later changes go through coins().
  void SetCoins(float coins) { engine::services().prefs().SetString("coinsAmount", std::to_string(coins)); }

  // Builds the scene and runs its first frame; `build` adds the objects under test below `root()`.
  void Enter(const std::function<void()>& build = {}, Locations location = Locations::House) {
    {
      // The inner block closes the construction scope before the first frame runs, so that frame
      // meets objects whose fields have all been wired.
      engine::World::Construction scope(world());
      canvas_ = scene().CreateObject("Canvas");
      canvas_->AddComponent<engine::ui::Canvas>();
      scene().CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = location;
      scene().CreateObject("ObjectsSaves")->AddComponent<kestrune::upgrade_object::ObjectsSaves>();
      engine::GameObject* coins = scene().CreateObject("Coins");
      coins->AddComponent<kestrune::Counter>()->text = coins->AddComponent<engine::ui::Text>();
      // canvas_ is already set here, so root() and AddEntry can be used inside the callback. An
      // empty callback is skipped, which leaves a scene with the shared pieces and no entries.
      if (build) build();
    }
    Frames(1);
  }

  // Null until Enter has made the canvas, and each Enter points it at a new one. AddEntry without
  // a parent relies on it.
  engine::GameObject* root() { return canvas_; }

  // An entry with its buy button, stage bar, lock cover and texts, under `parent` (the canvas when
  // null). The buy button fills the entry so taps land on it.
  UpgradeController* AddEntry(const EntryDef& def, engine::GameObject* parent = nullptr) {
    // The object is named after the kind, so two entries of one kind under the same parent would
    // share a name.
    engine::GameObject* entry = (parent ? parent : canvas_)->AddChild(kestrune::hc_kestrune_core::EnumName(def.type));
    entry->rect().sizeDelta = {900, 150};
    auto* controller = entry->AddComponent<UpgradeController>();
    controller->type = def.type;
    controller->objectInfo = def.info;
    controller->objectUpgradeCostInfo = def.cost;
    controller->isReseting = def.isReseting;
    controller->priceType = def.priceType;

    engine::GameObject* buy = entry->AddChild("BuyButton");
    buy->rect().Stretch();
    buy->AddComponent<engine::ui::Image>();
    buy->AddComponent<engine::ui::Button>();
    // The button gets its controller by a direct pointer. The remaining parts below are either
    // assigned to the controller's fields or attached as child objects, so a new part has to be
    // wired here as well.
    buy->AddComponent<kestrune::BuyButton>()->upgradeController = controller;
    engine::GameObject* price = buy->AddChild("Cost");
    controller->textCost = price->AddComponent<engine::ui::Text>();
    controller->costBlock = price;
    // The bar shows a stage and is not an input, so it must not react to the pointer.
    entry->AddChild("Progress")->AddComponent<engine::ui::Slider>()->interactable = false;
    engine::GameObject* cover = entry->AddChild("Lock");
    auto* animation = cover->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip("Locked", 0.2f));
    animation->AddClip(engine::AnimationClip("Unlocked", 0.2f));
    cover->AddComponent<kestrune::Block>();
    controller->levelText = entry->AddChild("Level")->AddComponent<engine::ui::Text>();
    controller->textBlock = entry->AddChild("Gains");
    engine::GameObject* max = entry->AddChild("MaxLevel");
    // Starts hidden, because a new entry has not yet reached its maximum.
    max->SetActive(false);
    controller->maxLvlBlock = max;
    engine::GameObject* requirements = entry->AddChild("Requirements");
    controller->_requirementsBlock = requirements->AddComponent<kestrune::RequirementBlock>();
    return controller;
  }

  // Dereferences the component's instance pointer, as saves() does, so both need a scene that
  // Enter has built.
  kestrune::Counter& coins() { return *kestrune::Counter::instance(); }
  kestrune::upgrade_object::ObjectsSaves& saves() { return *kestrune::upgrade_object::ObjectsSaves::instance(); }
  // The fallback text lets a test tell a key that was not written from one that holds an empty
  // text.
  std::string Pref(const std::string& key) { return engine::services().prefs().GetString(key, "<absent>"); }

  engine::GameObject* canvas_ = nullptr;
};

}  // namespace upgrades_test
