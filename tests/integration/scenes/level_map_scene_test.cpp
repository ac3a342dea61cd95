/*
 * Starts the game on prepared prefs, lets it load a location from the boot scene, moves on to the
 * level map by a touch or through the loading screen, and checks what the map shows and where its
 * buttons lead. The prefs are the input of each test: they choose the starting scene, the order of
 * the locations, the subscribers and the language, so they must be written before Launch. Waits
 * are counted in simulated frames, which keeps the time limits independent of the machine's speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScreen.h"
#include "game/locations/ChooseLocationPopup.h"
#include "game/locations/LevelMapController.h"
#include "game/text/CsvTable.h"
#include "game/text/TextAsset.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

// The real map and location scenes, entered from the boot scene the way the game starts.
class LevelMapSceneTest : public testing_support::WorldFixture {
 protected:
  // The base SetUp runs first, and the prefs are filled after it. A test that clears them loses
  // both of these preparations.
  void SetUp() override {
    WorldFixture::SetUp();
    // About something else than the tutorial: its dialogs are behind the player.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    // With the privacy answer already stored, the boot scene goes on to the location without a
    // popup to press.
    engine::services().prefs().SetString("loading_privacy", "true");
  }
  // The old world is destroyed before the statics are reset, so its objects can still reach their
  // singletons while they go, and the new world starts with none left over. The prefs live in the
  // services and survive, which is how a test's settings reach the new start.
  void Launch() {
    world_.reset();
    engine::ResetStatics();
    world_ = std::make_unique<engine::World>();
    scenes::RegisterGameScenes(world());
    engine::ui::InstallPointerRouting(world());
    world().Boot(scenes::kBoot);
  }
  int ActiveScene() { return world().activeScene().buildIndex(); }
  // The limit is in simulated seconds at 60 frames each, so 1.2 allows about 72 frames. The scene
  // is checked once more at the end because the last frame may be the one that changes it.
  bool WaitForScene(int index, double limit) {
    for (double t = 0.0; t < limit; t += 1.0 / 60.0) {
      if (ActiveScene() == index) return true;
      Frames(1);
    }
    return ActiveScene() == index;
  }
  // A real touch at the button's centre: it must be the topmost thing there.
  bool Tap(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    if (!object || !object->GetComponent<engine::ui::Button>()) return false;
    bool ok = engine::ui::Press(*object->GetComponent<engine::ui::Button>()).ok;
    Frames(1);
    return ok;
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    auto* text = object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return text ? text->text : "<none>";
  }
};

TEST_F(LevelMapSceneTest, EveryLocationHasAMapButtonThatLeadsToTheMapAndBack) {
  for (int location : {scenes::kHouse, scenes::kForest, scenes::kGym, scenes::kMinecraft}) {
    // The saved scene index decides which location the boot scene loads, so each pass starts in a
    // different one.
    engine::services().prefs().SetInt("Scene", location);
    Launch();
    ASSERT_TRUE(WaitForScene(location, 6.0));
    Run(0.5);
    engine::GameObject* button = world().Find("Canvas/Hud/LevelMapButton");
    ASSERT_NE(button, nullptr) << location;
    EXPECT_TRUE(button->activeInHierarchy());
    ASSERT_TRUE(Tap("Canvas/Hud/LevelMapButton")) << "the map button takes a touch in scene " << location;
    EXPECT_TRUE(WaitForScene(scenes::kLevelMap, 1.2));
    Run(0.5);
    ASSERT_TRUE(Tap("Canvas/BackButton"));
    EXPECT_TRUE(WaitForScene(location, 1.2)) << "back to scene " << location;
  }
}

TEST_F(LevelMapSceneTest, TheHousePlotEntersTheHouseAndAnEmptyPlotDoesNothing) {
  engine::services().prefs().SetInt("Scene", scenes::kGym);
  engine::services().prefs().SetString("Gym_number", "2");
  // The slot stores a number of its own kind for the location, not the scene index: the Gym is 3
  // here, though its scene index is 4.
  engine::services().prefs().SetString("levelMapSlot_Slot2", "3");
  Launch();
  ASSERT_TRUE(WaitForScene(scenes::kGym, 6.0));
  Run(1.0);
  ASSERT_TRUE(Tap("Canvas/Hud/LevelMapButton"));
  ASSERT_TRUE(WaitForScene(scenes::kLevelMap, 1.2));
  Run(0.5);
  EXPECT_TRUE(world().Find("Canvas/Plots/Slot2/Gym")->activeSelf());
  EXPECT_TRUE(world().Find("Canvas/Plots/Slot2/Gym/YouAreHere") != nullptr);
  EXPECT_EQ(TextOf("Canvas/SubscribersMap/Text"), "0K/25K") << "the Gym's own goal, as the second location";
  // The plot does take the touch, so the tap itself must succeed; what is tested is that nothing
  // follows. The 1.5 seconds afterwards exceed the 1.2 a scene change is allowed elsewhere, so a
  // wrongly started one would have shown.
  ASSERT_TRUE(Tap("Canvas/Plots/Slot3"));
  Run(1.5);
  EXPECT_EQ(ActiveScene(), scenes::kLevelMap);
  ASSERT_TRUE(Tap("Canvas/Plots/Slot1"));
  EXPECT_TRUE(WaitForScene(scenes::kHouse, 1.2));
}

TEST_F(LevelMapSceneTest, TheMapBarShowsTheGoalOfTheLocationLeft) {
  // The goal follows the location's number and not its scene: 1 to 4 give 10K, 25K, 50K and 100K.
  // Counts are cut to whole thousands, never rounded up, so 99999 shows as 99K and 12500 as 12K.
  struct Case {
    int scene;
    const char* number;
    int subscribers;
    const char* text;
  } cases[] = {{scenes::kHouse, "1", 4200, "4K/10K"},
               {scenes::kMinecraft, "2", 12500, "12K/25K"},
               {scenes::kForest, "3", 30000, "30K/50K"},
               {scenes::kGym, "4", 99999, "99K/100K"}};
  for (const Case& c : cases) {
    // This also wipes what SetUp wrote. The privacy answer is put back at once because the boot
    // scene needs it; the tutorial's flags are not, and the map is entered through the loading
    // screen instead of its button.
    engine::services().prefs().DeleteAll();
    engine::services().prefs().SetString("loading_privacy", "true");
    engine::services().prefs().SetInt("Scene", c.scene);
    engine::services().prefs().SetInt("subscribersSave", c.subscribers);
    // Indexed by scene index, with blanks below the House, so the order must match the scene
    // constants or the number is saved under another location's key.
    const char* names[] = {"", "", "House", "Forest", "Gym", "Minecraft"};
    engine::services().prefs().SetString(std::string(names[c.scene]) + "_number", c.number);
    Launch();
    ASSERT_TRUE(WaitForScene(c.scene, 6.0));
    kestrune::LoadingScreen::Instance()->LoadScene(scenes::kLevelMap);
    ASSERT_TRUE(WaitForScene(scenes::kLevelMap, 1.2));
    Frames(2);
    EXPECT_EQ(TextOf("Canvas/SubscribersMap/Text"), c.text);
  }
}

TEST_F(LevelMapSceneTest, TheMapSpeaksEveryLanguage) {
  // Expected texts come from the game's own table, so rewording a translation does not break the
  // test.
  auto table = LoadTextAsset(TORBEK_SOURCE_DIR "/assets/tables/localization.csv");
  struct Case {
    const char* language;  // saved as the member's number
    // Column in the table, which does not follow the saved number: language "0" is column 3 and
    // "1" is column 4.
    int column;
  } cases[] = {{"2", 2}, {"0", 3}, {"1", 4}, {"3", 5}, {"4", 6}};
  for (const Case& c : cases) {
    engine::services().prefs().DeleteAll();
    engine::services().prefs().SetString("loading_privacy", "true");
    engine::services().prefs().SetString("languageSave", "true");
    engine::services().prefs().SetString("language", c.language);
    engine::services().prefs().SetInt("Scene", scenes::kForest);
    engine::services().prefs().SetString("Forest_number", "2");
    engine::services().prefs().SetString("levelMapSlot_Slot2", "2");
    engine::services().prefs().SetString("locationsSaved", "true");
    // The Forest is false because it already stands in the second slot; the Gym and Minecraft
    // remain to be chosen, and their two entries are checked below.
    engine::services().prefs().SetString("availableLocations", R"({"Forest":false,"Gym":true,"Minecraft":true})");
    Launch();
    ASSERT_TRUE(WaitForScene(scenes::kForest, 6.0));
    // The Forest's goal earns the next location; the map then offers the two left.
    kestrune::SubscribersBar::OnSubscribersFull.Raise();
    kestrune::LoadingScreen::Instance()->LoadScene(scenes::kLevelMap);
    ASSERT_TRUE(WaitForScene(scenes::kLevelMap, 1.2));
    Frames(2);
    // Compares a label with its table cell. The second check is needed because a blank cell and a
    // blank label would be equal and pass.
    auto expect = [&](const std::string& path, const char* key) {
      EXPECT_EQ(TextOf(path), csv::LocalizedText(*table, key, c.column)) << path << " in column " << c.column;
      EXPECT_FALSE(TextOf(path).empty()) << path;
    };
    expect("Canvas/Plots/Slot1/House/NamePlate/Text", "map_nameHome");
    expect("Canvas/Plots/Slot2/Forest/NamePlate/Text", "map_nameForest");
    // The back button carries the name of the location the player came from.
    expect("Canvas/BackButton/Text", "map_nameForest");
    expect("Canvas/ChooseLocationPopup/Panel/Title", "map_chooseLocation");
    expect("Canvas/ChooseLocationPopup/Panel/Entries/ChooseGym/Title", "map_nameGym");
    expect("Canvas/ChooseLocationPopup/Panel/Entries/ChooseMinecraft/Title", "map_nameMinecraft");
    expect("Canvas/ChooseLocationPopup/Panel/Entries/ChooseGym/Button/Text", "map_chooseLocation_button");
  }
}

}  // namespace
