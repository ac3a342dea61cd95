/*
 * Drives the upgrade shop of the location scenes through its buttons and checks the outcome in the
 * panel's texts and bars, in the props of the room and in the saved preferences. SetUp saves a
 * finished tutorial so that its dialogs stay out of the way, then registers the scenes; a test may
 * write more preferences, which must happen before Enter loads a scene. Animations and delayed
 * changes need frames to run, so a test waits before it measures, or samples frame after frame
 * when the motion itself is the subject.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/audio/settings/Toggle.h"
#include "game/upgrades/PropMotion.h"
#include "game/upgrades/Requirements.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradePanels.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

// The real location scenes with the shipped upgrade data, driven through their buttons.
class UpgradesLayerTest : public testing_support::WorldFixture {
 protected:
  // Sixty-four frames make exactly one second, and 1/64 has an exact binary value, so added steps
  // do not drift. The loops of 3 * 64 frames rely on it.
  static constexpr float kStep = 1.0f / 64.0f;

  void SetUp() override {
    WorldFixture::SetUp();
    // About something else than the tutorial: its dialogs are behind the player.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
  }
  void Enter(int scene = scenes::kHouse) {
    world().LoadSceneNow(scene);
    Frames(1, kStep);
  }
  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    EXPECT_TRUE(object) << path;
    return object;
  }
  // A failed assertion in here leaves this helper but not the test that called it, which goes on
  // with its next line. The frame at the end lets the press take effect before the caller looks.
  void Press(const std::string& path) {
    engine::GameObject* object = Object(path);
    ASSERT_TRUE(object && object->GetComponent<engine::ui::Button>());
    engine::ui::PressResult pressed = engine::ui::Press(*object->GetComponent<engine::ui::Button>());
    ASSERT_TRUE(pressed.ok) << path << ": " << pressed.reason;
    Frames(1, kStep);
  }
  bool IsOpen(const std::string& panel) {
    return Object("Canvas/Popups/" + panel)->GetComponent<kestrune::UpgradePopup>()->IsOpen();
  }
};

TEST_F(UpgradesLayerTest, AHumorMarkerOpensTheStylePanelAtTheHumorEntry) {
  // The tripod's eleventh level waits for Humor at 3.
  engine::services().prefs().SetString("Stand_level", "10");
  engine::services().prefs().SetString("Stand_priceLevel", "10");
  Enter();
  const std::string stand = "Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Stand";
  engine::GameObject* marker = Object(stand + "/Requirements/Requirement");
  ASSERT_TRUE(marker);
  // Shown levels start at 1 while saved ones start at 0, so the Humor level 3 that the tripod
  // waits for is written as "Lvl. 4".
  EXPECT_EQ(marker->Find("Level")->GetComponent<engine::ui::Text>()->text, "Lvl. 4");

  Press("Canvas/Popups/UpgradeButtons/CameraButton");
  EXPECT_TRUE(IsOpen("CameraPopup"));
  Press(stand + "/Requirements/Requirement");
  EXPECT_FALSE(IsOpen("CameraPopup"));
  EXPECT_TRUE(IsOpen("ClothesPopup"));
  // A plain switch of panels would pass the checks above; the scroll offset and the running clip
  // prove that the panel was opened at the Humor entry.
  EXPECT_FLOAT_EQ(Object("Canvas/Popups/ClothesPopup/Sheet/Viewport/Content")->rect().anchoredPosition.y, 600.0f);
  EXPECT_TRUE(Object("Canvas/Popups/ClothesPopup/Sheet/Viewport/Content/Humor")
                  ->GetComponent<engine::Animation>()
                  ->IsPlaying("ShowRequirement"));
}

// The stage bar of an entry is drawn: a fill as tall as its track, as wide as the share of the stage
// bought so far.
TEST_F(UpgradesLayerTest, TheStageBarFillIsAsTallAsItsTrackAndGrowsWithTheStage) {
  Enter();
  kestrune::Counter::instance()->Add(100000.0f);
  Press("Canvas/Popups/UpgradeButtons/HomeButton");
  const std::string home = "Canvas/Popups/HomePopup/Sheet/Viewport/Content/Home";
  Press(home + "/BuyButton");
  Press(home + "/BuyButton");
  // 60 frames are about 0.94 seconds, time for the fill to reach its new width before it is
  // measured.
  Frames(60, kStep);
  auto track = engine::ui::ResolveRect(*Object(home + "/Progress"));
  auto fill = engine::ui::ResolveRect(*Object(home + "/Progress/Fill"));
  ASSERT_TRUE(track && fill);
  EXPECT_GT(track->rect.height, 0.0f);
  EXPECT_FLOAT_EQ(fill->rect.height, track->rect.height);
  EXPECT_FLOAT_EQ(fill->rect.y, track->rect.y);
  // Two purchases out of a stage of five: a track 200 wide would have a fill of 80. Half a unit is
  // allowed either way.
  EXPECT_NEAR(fill->rect.width, track->rect.width * 2.0f / 5.0f, 0.5f);
}

// An open popup blocks all that is under it, the upgrade bar included; the bar is above its panels.
TEST_F(UpgradesLayerTest, AnOpenPopupBlocksTheUpgradeBar) {
  Enter();
  Press("Canvas/Popups/UpgradeButtons/HomeButton");
  EXPECT_TRUE(IsOpen("HomePopup"));
  Press("Canvas/Popups/UpgradeButtons/CameraButton");
  EXPECT_TRUE(IsOpen("CameraPopup")) << "the tabs switch panels";
  Press("Canvas/Popups/CameraPopup/Sheet/CloseButton");
  Frames(30, kStep);

  Press("Canvas/Hud/SettingsButton");
  Frames(30, kStep);
  for (const char* tab : {"HomeButton", "CameraButton", "ClothesButton", "ShowButton"}) {
    // Calls the engine's press directly, since the fixture's Press would fail the test on the
    // refusal that is expected here.
    auto* button = Object(std::string("Canvas/Popups/UpgradeButtons/") + tab)->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(engine::ui::Press(*button).ok) << tab;
  }
  // One more frame, so that a press which got through after all would have opened its panel before
  // the check.
  Frames(1, kStep);
  EXPECT_FALSE(IsOpen("HomePopup"));
  EXPECT_FALSE(IsOpen("CameraPopup"));
}

// A price stays on one line inside its button, up to the widest text the coin format writes.
// The toggle's arrow points the way its next press moves the bar, and turns round once it has.
TEST_F(UpgradesLayerTest, TheBarToggleArrowPointsWhereTheBarGoesNext) {
  Enter();
  const std::string bar = "Canvas/Popups/UpgradeButtons";
  auto barY = [&] { return engine::ui::ResolveRect(*Object(bar))->rect.y; };
  // The picture points right when unturned; up is positive.
  auto arrowUp = [&] {
    // The sine turns the icon's angle into a direction: 90 degrees gives 1 for up, 270 or -90
    // gives -1 for down, and a sideways arrow gives 0.
    return std::sin(engine::ui::ResolveRect(*Object(bar + "/ShowButton/Icon"))->rotation * 3.14159265f / 180.0f);
  };
  for (int move = 0; move < 3; ++move) {
    SCOPED_TRACE(move);
    float before = barY();
    float pointing = arrowUp();
    ASSERT_GT(std::abs(pointing), 0.99f) << "straight up or down";
    Press(bar + "/ShowButton");
    Frames(30, kStep);
    float moved = barY() - before;
    EXPECT_GT(std::abs(moved), 100.0f);
    // Both factors carry a sign, so the product is positive when the arrow and the movement agree,
    // whichever way this move went.
    EXPECT_GT(pointing * moved, 0.0f) << "the arrow pointed the way the bar went";
    // 0.99 times 0.99 is about 0.98, so two nearly upright arrows meet this bound when their signs
    // are opposite.
    EXPECT_LT(arrowUp() * pointing, -0.98f) << "and now points back";
  }
}

TEST_F(UpgradesLayerTest, TheWidestPriceFitsItsLabelOnOneLine) {
  Enter();
  auto* cost = Object("Canvas/Popups/HomePopup/Sheet/Viewport/Content/Home/BuyButton/Price/Cost")
                   ->GetComponent<engine::ui::Text>();
  ASSERT_TRUE(cost);
  for (const char* widest : {"1000,0K", "1000,0M", "1000,0zz", "9,9e308"}) {
    cost->text = widest;
    EXPECT_LE(cost->preferredWidth(), cost->gameObject().rect().sizeDelta.x) << widest;
    // A second line would roughly double the height; the one percent absorbs rounding.
    EXPECT_LE(cost->preferredHeight(), cost->lineHeight() * 1.01f) << widest;
  }
}

// The followers icon stands before its bar, not over it.
TEST_F(UpgradesLayerTest, TheFollowersIconStandsBeforeItsBar) {
  Enter();
  auto bar = engine::ui::ResolveRect(*Object("Canvas/Hud/SubscribersBar"));
  auto icon = engine::ui::ResolveRect(*Object("Canvas/Hud/SubscribersBar/Icon"));
  ASSERT_TRUE(bar && icon);
  // Right edge of the icon against left edge of the bar; the next check keeps the icon from being
  // pushed off the left side of the screen instead.
  EXPECT_LE(icon->rect.x + icon->rect.width, bar->rect.x);
  EXPECT_GE(icon->rect.x, 0.0f);
}

TEST_F(UpgradesLayerTest, AStageShowsInTheRoomOnlyAfterThePanelCloses) {
  Enter();
  kestrune::Counter::instance()->Add(1000.0f);
  Press("Canvas/Popups/UpgradeButtons/CameraButton");
  const std::string camera = "Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Camera";
  // From level 1, five purchases reach level 6, which completes the first stage.
  for (int i = 0; i < 5; ++i) Press(camera + "/BuyButton");
  EXPECT_EQ(Object(camera + "/Level")->GetComponent<engine::ui::Text>()->text, "Lvl. 6");
  EXPECT_EQ(Object("Canvas/Popups/UpgradeMessage/Text")->GetComponent<engine::ui::Text>()->text, "Camera upgraded!");
  // Two seconds give an early change the chance to show, so the old picture still being there
  // means that the change waits for the panel.
  Run(2.0, kStep);
  EXPECT_TRUE(Object("World/Props/Camera/Stage0")->activeSelf()) << "nothing changes while the panel is open";

  Press("Canvas/Popups/CameraPopup/Sheet/CloseButton");
  EXPECT_FALSE(IsOpen("CameraPopup"));
  Run(2.0, kStep);
  EXPECT_FALSE(Object("World/Props/Camera/Stage0")->activeSelf());
  EXPECT_TRUE(Object("World/Props/Camera/Stage1")->activeSelf());
  EXPECT_EQ(engine::services().prefs().GetString("Camera_saveObjectLevel"), "1");
}

// Objects in the room breathe, each at its own phase, bounce when a stage shows, and keep still with
// the "reduced motion" setting.
TEST_F(UpgradesLayerTest, ObjectsBreatheBounceOnANewStageAndKeepStillWhenAsked) {
  Enter();
  engine::GameObject* camera = Object("World/Props/Camera");
  engine::GameObject* light = Object("World/Props/Light");
  const engine::Vec2 rest = camera->rect().anchoredPosition;
  const float lightRest = light->rect().anchoredPosition.y;
  float lowest = rest.y, highest = rest.y;
  bool apart = false;
  for (int i = 0; i < 3 * 64; ++i) {
    Frames(1, kStep);
    lowest = std::min(lowest, camera->rect().anchoredPosition.y);
    highest = std::max(highest, camera->rect().anchoredPosition.y);
    // Compares how far each object has moved from its own start, so their different places in the
    // room do not matter.
    apart = apart || std::abs((camera->rect().anchoredPosition.y - rest.y) - (light->rect().anchoredPosition.y - lightRest)) > 0.001f;
  }
  EXPECT_TRUE(apart) << "objects do not move in step";
  // The height swings by kBobHeight above and below the middle, so top to bottom is twice that.
  // The three seconds sampled must reach both ends, or the range comes out short.
  EXPECT_NEAR(highest - lowest, 2.0f * kestrune::upgrade_object::PropMotion::kBobHeight, 0.005f) << "it breathes";
  const float middle = (highest + lowest) / 2.0f;
  EXPECT_FLOAT_EQ(camera->rect().anchoredPosition.x, rest.x) << "only up and down";

  kestrune::Counter::instance()->Add(1000.0f);
  Press("Canvas/Popups/UpgradeButtons/CameraButton");
  for (int i = 0; i < 5; ++i) Press("Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Camera/BuyButton");
  Press("Canvas/Popups/CameraPopup/Sheet/CloseButton");
  // The bounce is over within the next three seconds, so its peak is caught frame by frame, while
  // the last scale has to be back at 1.
  float biggest = 1.0f;
  for (int i = 0; i < 3 * 64; ++i) {
    Frames(1, kStep);
    biggest = std::max(biggest, camera->rect().localScale.x);
  }
  ASSERT_TRUE(Object("World/Props/Camera/Stage1")->activeSelf());
  EXPECT_GT(biggest, 1.1f) << "the new stage bounces in";
  EXPECT_FLOAT_EQ(camera->rect().localScale.x, 1.0f) << "and settles";

  kestrune::Toggle::OnSettingChangeState.Raise(kestrune::SettingType::ReducedMotion, true);
  // No frame has run since the setting was raised, so the object must be put back by the event
  // itself and not by the next update.
  EXPECT_NEAR(camera->rect().anchoredPosition.y, middle, 0.002f) << "back at rest at once";
  const float still = camera->rect().anchoredPosition.y;
  Run(1.5, kStep);
  EXPECT_FLOAT_EQ(camera->rect().anchoredPosition.y, still) << "and still";
}

TEST_F(UpgradesLayerTest, AFullBarIsTappedForTheLocationsReward) {
  engine::services().prefs().SetString("subscribersAmount", "10000");
  Enter();
  float coins = kestrune::Counter::instance()->CoinsAmount();
  Press("Canvas/Hud/SubscribersBar/Button");
  EXPECT_EQ(Object("Canvas/Popups/SubscribersPopup/Panel/Soft")->GetComponent<engine::ui::Text>()->text, "+500.0");
  Press("Canvas/Popups/SubscribersPopup/Panel/GetButton");
  // Coins are measured against the amount read before the tap, the hard currency against its
  // starting constant, as this test saved no value for it.
  EXPECT_FLOAT_EQ(kestrune::Counter::instance()->CoinsAmount(), coins + 500.0f);
  EXPECT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount(), kestrune::HardValueCounter::kStartingAmount + 120);
  EXPECT_FALSE(Object("Canvas/Popups/SubscribersPopup")->GetComponent<kestrune::SubscribersPopup>()->IsOpen());
}

TEST_F(UpgradesLayerTest, EveryLocationBuildsItsPanelsAndPictures) {
  // One upgrade entry and one room picture are checked per scene. The entry must also carry its
  // controller, so a bare object with the right name does not pass.
  struct Case {
    int scene;
    const char* entry;
    const char* picture;
  } cases[] = {
      {scenes::kHouse, "Canvas/Popups/HomePopup/Sheet/Viewport/Content/TV", "World/Props/Computer/Stage5"},
      {scenes::kForest, "Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Fireplace", "World/Props/Hut/Stage8"},
      {scenes::kGym, "Canvas/Popups/ClothesPopup/Sheet/Viewport/Content/ShoeGym", "World/Props/GymBG/Stage8"},
      {scenes::kMinecraft, "Canvas/Popups/HomePopup/Sheet/Viewport/Content/MinecraftHouse",
       "World/Props/MinecraftPig/Stage8"},
  };
  for (const Case& c : cases) {
    Enter(c.scene);
    EXPECT_TRUE(Object(c.entry) && Object(c.entry)->GetComponent<kestrune::upgrade_object::UpgradeController>());
    EXPECT_TRUE(Object(c.picture));
    EXPECT_FALSE(logs_.Contains(engine::LogLevel::Error, "")) << c.entry;
    EXPECT_FALSE(logs_.Contains(engine::LogLevel::Warning, "Can't pars")) << c.entry;
  }
}

}  // namespace
