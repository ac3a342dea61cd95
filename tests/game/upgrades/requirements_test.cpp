/*
 * Follows a requirement from the moment it blocks an entry until it is met, and the badge that
 * counts affordable upgrades. EnterGated builds a Camera entry that waits for Light; buying Light
 * reaches the requirement block through the level events, which completes the gate, removes the
 * marker and frees the entry. Other tests tap a marker and record which events it sends, or move
 * the balance step by step and watch the badge. The marker template must be registered before a
 * scene that spawns one.
 */
#include "game/upgrades/Requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/upgrades/UpgradesFixture.h"

namespace {

using kestrune::PopupTypes;
using kestrune::RequirementBlock;
using kestrune::UpgradeObjectType;
using kestrune::upgrade_object::Requirement;
using kestrune::upgrade_object::State;
using upgrades_test::EntryDef;
using upgrades_test::Prices;
using upgrades_test::UpgradeController;

class RequirementsTest : public upgrades_test::UpgradesFixture {
 protected:
  void SetUp() override {
    UpgradesFixture::SetUp();
    icons_ = std::make_shared<kestrune::ObjectIconsSO>();
    RegisterMarker();
  }
  // Registers on the current world's resources, so a test that resets the world calls this again
  // before Enter. The template holds its own copy of the icons pointer and does not reach back
  // into the fixture.
  void RegisterMarker() {
    world().resources().RegisterTemplate("Requirement", [icons = icons_](engine::GameObject* parent) {
      engine::GameObject* marker = parent->AddChild("Requirement");
      marker->rect().sizeDelta = {200, 56};
      marker->AddComponent<engine::ui::Image>();
      marker->AddComponent<engine::ui::Button>();
      auto* requirement = marker->AddComponent<Requirement>();
      requirement->icons = icons;
      requirement->icon = marker->AddChild("Icon")->AddComponent<engine::ui::Image>();
      requirement->levelText = marker->AddChild("Level")->AddComponent<engine::ui::Text>();
      return marker;
    });
  }
  // A Camera entry whose first level waits for Light at `level`, with Light and Stand to buy.
  void EnterGated(int level) {
    // 1000 coins cover every purchase made here, so a blocked entry is blocked by its gate and not
    // by its price.
    SetCoins(1000);
    Enter([&] {
      EntryDef gated;
      // Limits hands out a pointer to const, so the gate is added to a copy.
      auto info = std::make_shared<kestrune::upgrade_object::ObjectUpgradeInfoSO>(*upgrades_test::Limits(10));
      info->Requirement = UpgradeObjectType::Light;
      // One gate with one required level. The level counts from 0, so 4 is shown to the player as
      // "Lvl. 5".
      info->RequirementsInfo = {{1, {{level}}}};
      gated.info = info;
      camera_ = AddEntry(gated);
      for (UpgradeObjectType kind : {UpgradeObjectType::Light, UpgradeObjectType::Stand}) {
        EntryDef other;
        other.type = kind;
        other.cost = Prices(std::vector<float>(30, 1.0f));
        (kind == UpgradeObjectType::Light ? light_ : stand_) = AddEntry(other);
      }
    });
  }
  // Searches again on each call, because a marker is destroyed once its requirement is met. Do not
  // use an earlier result after the frame that removes it.
  std::vector<Requirement*> Markers() { return camera_->gameObject().GetComponentsInChildren<Requirement>(); }

  std::shared_ptr<kestrune::ObjectIconsSO> icons_;
  UpgradeController* camera_ = nullptr;
  UpgradeController* light_ = nullptr;
  UpgradeController* stand_ = nullptr;
};

TEST_F(RequirementsTest, TheMarkerGoesWithThePurchaseThatReachesItsLevelAndFreesTheEntry) {
  EnterGated(4);
  ASSERT_EQ(Markers().size(), 1u);
  Requirement* marker = Markers()[0];
  EXPECT_EQ(marker->levelText->text, "Lvl. 5");
  EXPECT_EQ(marker->icon->sprite, icons_->LightIcon);
  EXPECT_EQ(camera_->State(), State::RequirementBlock);
  EXPECT_FALSE(camera_->isAvailableToBuy());
  EXPECT_FALSE(camera_->textBlock->activeSelf());
  EXPECT_TRUE(logs_.Contains("Requirement set"));
  EXPECT_TRUE(logs_.Contains("Spawn"));

  std::vector<UpgradeObjectType> completed;
  // Declared after the vector it fills, so it is destroyed first and no event can reach a vector
  // that is gone.
  engine::ScopedConnection c =
      RequirementBlock::OnRequirementComplete.Connect([&](UpgradeObjectType t) { completed.push_back(t); });
  stand_->Buy();
  // Brings Light to level 3, one short of the gate. The Stand purchase before it checks that
  // another kind does not count.
  for (int i = 0; i < 3; ++i) light_->Buy();
  Frames(1);
  EXPECT_EQ(Markers().size(), 1u) << "other kinds and lower levels leave it";
  EXPECT_TRUE(completed.empty());

  // The fourth level meets the gate. The completion event comes within Buy itself, while the
  // marker is checked after the next frame.
  light_->Buy();
  EXPECT_EQ(completed, std::vector<UpgradeObjectType>{UpgradeObjectType::Camera});
  EXPECT_TRUE(logs_.Contains("Event send"));
  Frames(1);
  EXPECT_TRUE(Markers().empty());
  // The gate is gone, but the entry still reports too little money although about 995 coins remain
  // against a price of 10. It looks at the balance again when the counter reports, which is what
  // Check brings about below.
  EXPECT_EQ(camera_->State(), State::NotEnoughMoney);
  EXPECT_TRUE(camera_->textBlock->activeSelf());
  EXPECT_EQ(Pref("Camera_requirementsSave"), R"({"LevelBlocked_Camera_1":{"Item1":1,"Item2":true}})");
  coins().Check();
  EXPECT_TRUE(camera_->isAvailableToBuy());
}

TEST_F(RequirementsTest, AMaxPurchaseThatPassesTheLevelCompletesTheBlockOnce) {
  EnterGated(2);
  std::vector<UpgradeObjectType> completed;
  engine::ScopedConnection c =
      RequirementBlock::OnRequirementComplete.Connect([&](UpgradeObjectType t) { completed.push_back(t); });
  // With the maximum amount chosen, one Buy takes Light from 0 to its cap of 25. The gate must
  // therefore open on a level passed as well as on one hit exactly, and it must open once, not
  // once per level.
  light_->SwitchBuyAmount(true);
  light_->Buy();
  EXPECT_EQ(light_->level(), 25);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(RequirementsTest, AMetGateShowsNoMarkerAtTheNextStart) {
  // The flag makes the store load the map below instead of writing a first one. Light is saved at
  // 6, past the required 4, so the gate counts as met from the start.
  engine::services().prefs().SetString("_dictionarySaved", "true");
  engine::services().prefs().SetString("_levels", R"({"Light":6})");
  EnterGated(4);
  EXPECT_TRUE(Markers().empty());
  EXPECT_TRUE(camera_->isAvailableToBuy());
}

TEST_F(RequirementsTest, TappingAMarkerOpensThePanelOfTheRequiredKindThenAnnouncesIt) {
  // Several kinds share a panel: TV and Hut both lead to the home panel, Humor and Glasses to the
  // clothes panel.
  struct Case {
    UpgradeObjectType kind;
    PopupTypes panel;
  } cases[] = {
      {UpgradeObjectType::TV, PopupTypes::HomePopup},       {UpgradeObjectType::Light, PopupTypes::CameraPopup},
      {UpgradeObjectType::Humor, PopupTypes::ClothesPopup}, {UpgradeObjectType::Glasses, PopupTypes::ClothesPopup},
      {UpgradeObjectType::Hut, PopupTypes::HomePopup},
  };
  for (const Case& c : cases) {
    ResetWorld();
    RegisterMarker();
    RequirementBlock* block = nullptr;
    // The block stands alone here, without an upgrade entry, so the test gives it its requirement
    // directly.
    Enter([&] { block = root()->AddChild("Block")->AddComponent<RequirementBlock>(); });
    block->SetRequirement(UpgradeObjectType::Camera, c.kind, 1);
    // Gives the spawned marker a frame before its button is pressed.
    Frames(1);
    std::vector<std::string> heard;
    // Lives inside the loop and after the list it fills, so each pass drops its handlers before
    // that list goes. A handler left over would write to a list that no longer exists.
    engine::Connections connections;
    connections += Requirement::OnShowPopup.Connect(
        [&](PopupTypes panel) { heard.push_back(kestrune::hc_kestrune_core::EnumName(panel)); });
    connections += Requirement::OnRequirementShow.Connect(
        [&](UpgradeObjectType kind) { heard.push_back(kestrune::hc_kestrune_core::EnumName(kind)); });
    ASSERT_TRUE(engine::ui::Press(*block->gameObject().GetComponentInChildren<engine::ui::Button>()).ok);
    // Both handlers write to one list, so this checks the order too: the panel is asked to open
    // before the entry is announced, and whoever shows the entry can count on that.
    EXPECT_EQ(heard, (std::vector<std::string>{kestrune::hc_kestrune_core::EnumName(c.panel),
                                               kestrune::hc_kestrune_core::EnumName(c.kind)}));
  }
}

TEST_F(RequirementsTest, TheBadgeAnimatesOnlyWhenItOpensOrCloses) {
  SetCoins(0);
  kestrune::UpgradeAvailable* badge = nullptr;
  Enter([&] {
    std::vector<UpgradeController*> entries;
    for (UpgradeObjectType kind : {UpgradeObjectType::Camera, UpgradeObjectType::Light}) {
      EntryDef def;
      def.type = kind;
      // Different prices make the count depend on the balance: 10 coins afford Camera alone, 30
      // afford either.
      def.cost = Prices(kind == UpgradeObjectType::Camera ? std::vector<float>(5, 10.0f) : std::vector<float>(5, 30.0f));
      entries.push_back(AddEntry(def));
    }
    engine::GameObject* object = root()->AddChild("Badge");
    auto* animation = object->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip("Appear", 0.1f));
    animation->AddClip(engine::AnimationClip("Dissappear", 0.1f));
    object->AddChild("Count")->AddComponent<engine::ui::Text>();
    badge = object->AddComponent<kestrune::UpgradeAvailable>();
    for (UpgradeController* entry : entries) badge->upgrades.emplace_back(entry);
  });
  auto* animation = badge->gameObject().GetComponent<engine::Animation>();
  auto* count = badge->gameObject().Find("Count")->GetComponent<engine::ui::Text>();
  // The balance runs 0, 10, 30, 35, 15, 5, 5. The badge opens at 10 and shows 2 at 30 without
  // playing again. At 5 nothing is affordable, so it closes, yet the text keeps its last "1" and
  // does not turn to "0".
  struct Step {
    float add;
    bool opened;
    const char* played;  // "" when nothing starts
    const char* count;
  } steps[] = {
      {0, false, "", ""}, {10, true, "Appear", "1"}, {20, true, "", "2"}, {5, true, "", "2"},
      {-20, true, "", "1"}, {-10, false, "Dissappear", "1"}, {0, false, "", "1"},
  };
  for (const Step& s : steps) {
    Frames(10);  // whatever played has ended
    if (s.add > 0) coins().Add(s.add);
    if (s.add < 0) coins().Buy(-s.add);
    // A step of 0 makes the counter report an unchanged balance, which must not start a clip.
    if (s.add == 0) coins().Check();
    // Read straight after the change with no frame between, so the badge has to react within the
    // counter's own call.
    EXPECT_EQ(badge->isOpened(), s.opened) << s.add;
    EXPECT_EQ(animation->playingClip(), s.played) << s.add;
    EXPECT_EQ(count->text, s.count) << s.add;
  }
}

}  // namespace
