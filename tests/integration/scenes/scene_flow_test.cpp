/*
 * Boots the game headless with its scenes registered and drives it by simulated frames, button
 * presses and saved preferences, then checks which scene is active and what a player could touch.
 * SetUp launches once on a save with the tutorial finished. A test that needs another save edits
 * the preferences and calls Relaunch, which builds a new world over the same services. Scene
 * changes take simulated time, so tests wait for them through SecondsUntilScene, which shows a
 * timeout by returning its limit or more.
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/sdk/SdkStartup.h"
#include "game/text/Localization.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::LoadingScreen;

// The real scenes, booted headless the way the game starts.
class SceneFlowTest : public testing_support::WorldFixture {
 protected:
  // The tutorial state goes into the preferences before Launch, so the booting scenes already find
  // it there.
  void SetUp() override {
    WorldFixture::SetUp();
    // About something else than the tutorial: its dialogs are behind the player.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    Launch();
  }
  // Expects a newly made world. The scenes have to be registered before Boot can open one by its
  // index, and pointer routing and the SDK go in ahead of it too, so the first scene comes up with
  // both in place.
  void Launch() {
    scenes::RegisterGameScenes(world());
    engine::ui::InstallPointerRouting(world());
    plumix_sdk::StartSdk(world());
    world().Boot(scenes::kBoot);
  }
  // The next start of the game on the same save.
  void Relaunch() {
    // The old world goes before the statics are reset, and the new one is made after, so no two
    // worlds overlap and the new one starts with clean statics. The preferences belong to the
    // services and are left alone, which is what makes this a start on the same save.
    world_.reset();
    engine::ResetStatics();
    world_ = std::make_unique<engine::World>();
    Launch();
  }
  int ActiveScene() { return world().activeScene().buildIndex(); }
  // Steps one frame at a time, counted as 1/60 s, and stops on the frame that makes the scene
  // active. It returns 0 when the scene is already active. On a timeout the result is no longer
  // below the limit, so callers compare it with the limit they passed in.
  double SecondsUntilScene(int index, double limit) {
    double t = 0.0;
    while (ActiveScene() != index && t < limit) {
      Frames(1);
      t += 1.0 / 60.0;
    }
    return t;
  }
  engine::ui::PressResult Click(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    if (!object) object = world().FindAnywhere(path);
    // A missing object, or one without a Button, comes back as a failed result that carries the
    // path, so ASSERT_TRUE on the click fails with a readable reason.
    if (!object || !object->GetComponent<engine::ui::Button>()) return {false, "no button " + path};
    auto result = engine::ui::Press(*object->GetComponent<engine::ui::Button>());
    // One frame passes so that what the press set going, such as the removal of the privacy popup,
    // is done before the caller looks.
    Frames(1);
    return result;
  }
  // Gives a preference as text that shows its type as well: the integer 3 becomes "int 3", the
  // string "3" stays "3", and a missing key becomes "absent". A float is reported by type only,
  // without its value.
  std::string Saved(const char* key) {
    auto value = engine::services().prefs().Get(key);
    if (!value) return "absent";
    if (auto* i = std::get_if<int>(&*value)) return "int " + std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&*value)) return *s;
    return "float";
  }
  // What a touch in the middle of the screen lands on.
  std::string TouchedAtCentre() {
    engine::GameObject* hit = engine::ui::RaycastTopmost(world(), engine::ui::Canvas::rootRect().Center());
    return hit ? hit->path() : "nothing";
  }
};

TEST_F(SceneFlowTest, AFreshGameWaitsForAcceptanceThenOpensTheHouse) {
  // A launch that needs no acceptance takes about 4.5 s to reach its location, so a game still in
  // the boot scene after 10 s is waiting for the player and is not just slow.
  Run(10.0);
  EXPECT_EQ(ActiveScene(), scenes::kBoot);
  EXPECT_EQ(Saved("loading_privacy"), "false");
  // rfind with position 0 is a "starts with" test: 0 if the path begins with the popup's name,
  // npos if not. A touch on any child of the popup therefore counts too.
  EXPECT_EQ(TouchedAtCentre().rfind("PrivacyPopup", 0), 0u) << TouchedAtCentre();

  ASSERT_TRUE(Click("PrivacyPopup/Panel/AcceptButton")) << "the accept button takes the touch";
  EXPECT_EQ(world().FindAnywhere("PrivacyPopup"), nullptr) << "the popup goes once accepted";
  EXPECT_LT(SecondsUntilScene(scenes::kHouse, 5.0), 5.0);

  EXPECT_EQ(Saved("loading_privacy"), "true");
  // Both levels are stored as strings; an integer would read "int 0" here.
  EXPECT_EQ(Saved("Level"), "0");
  EXPECT_EQ(Saved("Total_Level"), "0");
  ASSERT_NE(LoadingScreen::Instance(), nullptr);
  // The boot scene that made the loading screen has been left by now, so it has to sit in the
  // persistent scene to be still there.
  EXPECT_EQ(&LoadingScreen::Instance()->gameObject().scene(), &world().persistentScene());
  ASSERT_NE(kestrune::managers::LevelManager::Instance(), nullptr);
  EXPECT_EQ(kestrune::managers::LevelManager::Instance()->CurrentLevel(), scenes::kHouse);

  Run(1.0);
  EXPECT_EQ(TouchedAtCentre().rfind("LoadingScreen", 0), std::string::npos)
      << "the loading screen lets touches through once faded out: " << TouchedAtCentre();
  ASSERT_NE(kestrune::managers::GameManager::Instance(), nullptr);
  EXPECT_EQ(kestrune::managers::GameManager::Instance()->State(), kestrune::managers::GameState::MainMenu);
  EXPECT_EQ(world().time().targetFrameRate, 60);
}

TEST_F(SceneFlowTest, LaterLaunchesGoStraightToTheSavedLocation) {
  struct Case {
    int saved;
    int opened;
  } cases[] = {{-1, scenes::kHouse}, {scenes::kGym, scenes::kGym}, {scenes::kMinecraft, scenes::kMinecraft}};
  // A saved value of -1 means that the "Scene" key is not written at all, and the House opens by
  // default. DeleteAll also wipes the tutorial state from SetUp, so each case starts from just the
  // keys set here.
  for (const Case& c : cases) {
    engine::services().prefs().DeleteAll();
    engine::services().prefs().SetString("loading_privacy", "true");
    if (c.saved >= 0) engine::services().prefs().SetInt("Scene", c.saved);
    Relaunch();
    Frames(1);
    EXPECT_EQ(world().FindAnywhere("PrivacyPopup"), nullptr);
    // The tolerance works both ways: a load that ends too early fails as well as a late one, and a
    // timeout gives about 6.0, far from 4.5.
    EXPECT_NEAR(SecondsUntilScene(c.opened, 6.0), 4.5, 0.1) << "to scene " << c.opened;
  }
}

TEST_F(SceneFlowTest, StartHooksRunAroundTheFirstSceneBeforeAnythingFirstRuns) {
  std::vector<std::string> seen;
  // Notes which objects exist at the moment a hook runs. "before start" appears only if the game
  // manager exists and is still in state None, so its absence can mean either no manager or one
  // that has moved on.
  auto note = [&](const char* when) {
    LoadingScreen* screen = LoadingScreen::Instance();
    auto* manager = kestrune::managers::GameManager::Instance();
    seen.push_back(std::string(when) + (screen ? " screen" : " no screen") +
                   (manager && manager->State() == kestrune::managers::GameState::None ? " before start" : ""));
  };
  // Relaunch can't be used here: it makes the world and boots it in one go, while the hooks have
  // to be added between these two steps.
  world_.reset();
  engine::ResetStatics();
  world_ = std::make_unique<engine::World>();
  world().AddBeforeFirstSceneLoad([&] { note("before"); });
  world().AddAfterFirstSceneLoad([&] { note("after"); });
  Launch();
  EXPECT_EQ(seen, (std::vector<std::string>{"before no screen", "after screen before start"}));
}

TEST_F(SceneFlowTest, TheMapFadesInAndItsBackButtonReturnsToTheLocation) {
  engine::services().prefs().SetString("loading_privacy", "true");
  engine::services().prefs().SetInt("Scene", scenes::kForest);
  Relaunch();
  ASSERT_LT(SecondsUntilScene(scenes::kForest, 6.0), 6.0);
  Run(1.0);

  LoadingScreen::Instance()->LoadScene(scenes::kLevelMap);
  // Two frames are enough for the fade to begin and take touches, while the scene change itself is
  // still to come.
  Frames(2);
  EXPECT_EQ(TouchedAtCentre().rfind("LoadingScreen", 0), 0u) << "the fade catches touches";
  EXPECT_LT(SecondsUntilScene(scenes::kLevelMap, 1.2), 1.2);
  Run(1.0);
  ASSERT_TRUE(Click("Canvas/BackButton"));
  EXPECT_LT(SecondsUntilScene(scenes::kForest, 1.2), 1.2);
  // Index 3 is the Forest, stored as an integer, so the trip to the map has not left the map as
  // the saved location.
  EXPECT_EQ(Saved("Scene"), "int 3");
}

TEST_F(SceneFlowTest, TheMapShowsTheChannelsSubscribersInThousands) {
  engine::services().prefs().SetString("loading_privacy", "true");
  Relaunch();
  ASSERT_LT(SecondsUntilScene(scenes::kHouse, 6.0), 6.0);
  // Written once the House is running and before the map is opened, so the map finds this count
  // when it loads.
  engine::services().prefs().SetInt("subscribersSave", 5600);
  LoadingScreen::Instance()->LoadScene(scenes::kLevelMap);
  ASSERT_LT(SecondsUntilScene(scenes::kLevelMap, 1.2), 1.2);
  Frames(2);
  engine::GameObject* bar = world().Find("Canvas/SubscribersMap");
  ASSERT_NE(bar, nullptr);
  // The label cuts down to whole thousands, so 5600 reads 5K, while the fill below keeps the exact
  // share: 5600 / 10000 = 0.56.
  EXPECT_EQ(bar->GetComponentInChildren<engine::ui::Text>(true)->text, "5K/10K") << "the House's goal";
  EXPECT_FLOAT_EQ(world().Find("Canvas/SubscribersMap/Fill")->GetComponent<engine::ui::Image>()->fillAmount, 0.56f);
}

TEST_F(SceneFlowTest, ALocationBlursBehindPopupsAndHidesItsHud) {
  engine::services().prefs().SetString("loading_privacy", "true");
  Relaunch();
  ASSERT_LT(SecondsUntilScene(scenes::kHouse, 6.0), 6.0);
  Run(1.0);
  auto* canvas = kestrune::MainCanvasController::instance();
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* blur = world().Find("Canvas/Blur");
  auto* hud = world().Find("Canvas/Hud")->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->activeSelf());

  canvas->BlurOn();
  Run(0.5);
  EXPECT_TRUE(blur->activeSelf());
  EXPECT_FLOAT_EQ(hud->alpha, 0.0f);
  EXPECT_FALSE(hud->blocksRaycasts);
  EXPECT_EQ(TouchedAtCentre(), "Canvas/Blur") << "the play area is out of reach";

  canvas->BlurOff();
  // Half a second covers the fade back. The blur object must then be inactive, not merely
  // transparent, because it is what takes the touch at the centre while it is on.
  Run(0.5);
  EXPECT_FALSE(blur->activeSelf());
  EXPECT_FLOAT_EQ(hud->alpha, 1.0f);
  EXPECT_TRUE(hud->interactable);
}

// The loading screen lives on from the boot scene; its texts follow every later language switch, in
// whichever scene it is made, and keep it across the scene changes it covers.
TEST_F(SceneFlowTest, TheLoadingScreenSpeaksTheLanguageChosenLast) {
  engine::services().prefs().SetString("loading_privacy", "true");
  Relaunch();
  ASSERT_LT(SecondsUntilScene(scenes::kHouse, 6.0), 6.0);
  // Searches below the loading screen's own object, since that one is not part of the active
  // scene. A path that isn't found reads "missing", which shows up in the failed comparison.
  auto shown = [](const char* path) {
    engine::GameObject* object = LoadingScreen::Instance()->gameObject().Find(std::string("Cover/") + path);
    return object ? object->GetComponent<engine::ui::Text>()->text : std::string("missing");
  };
  EXPECT_EQ(shown("Tagline"), "the channel never sleeps");

  // No frame runs between the switch and the checks, so the texts have to change during
  // SwitchLanguage itself.
  kestrune::Localization::Instance()->SwitchLanguage(kestrune::Languages::es);
  EXPECT_EQ(shown("Tagline"), "el canal nunca duerme");
  EXPECT_EQ(shown("Loading/LoadingText"), "Cargando…");

  LoadingScreen::Instance()->LoadScene(scenes::kLevelMap);
  ASSERT_LT(SecondsUntilScene(scenes::kLevelMap, 1.2), 1.2);
  EXPECT_EQ(shown("Tagline"), "el canal nunca duerme") << "the map keeps the language";
  LoadingScreen::Instance()->MoveToPreviousScene();
  ASSERT_LT(SecondsUntilScene(scenes::kHouse, 1.2), 1.2);
  Frames(2);
  kestrune::Localization::Instance()->SwitchLanguage(kestrune::Languages::ru);
  EXPECT_EQ(shown("Tagline"), "канал никогда не спит") << "a switch in the next location counts too";
}

}  // namespace
