/*
 * Checks that panels, buttons and level loads follow the game state. Fake panels append each
 * request to a list that they reach through a global pointer; the fixture sets it before building
 * them and clears it after the world is gone. The first two tests change the state through the
 * manager and compare the recorded requests. The last one raises button clicks and reads the
 * resulting state, scene and level.
 */
#include "game/flow/UIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::managers::GameManager;
using kestrune::managers::GameState;

// A global because AddComponent builds the panels without arguments. It must point to a list
// whenever a panel can be called, since Note uses it unchecked.
std::vector<std::string>* g_calls = nullptr;

// Records what the controller asks of a panel, and whether its object was active by then.
class FakePanel : public kestrune::hc_kestrune_core::UIElement {
 public:
  std::string label;
  void Show() override { Note("Show"); }
  void Hide() override { Note("Hide"); }
  void ShowInstantly() override { Note("ShowInstantly"); }
  void HideInstantly() override { Note("HideInstantly"); }

 private:
  void Note(const char* what) {
    // A call on an active object reads "menu.Show", on an inactive one "menu.Show (inactive)".
    // Comparing the text thus checks the activation along with the call.
    g_calls->push_back(label + "." + what + (gameObject().activeSelf() ? "" : " (inactive)"));
  }
};

class UIControllerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    g_calls = &calls;
    engine::World::Construction scope(world());
    manager_ = scene().CreateObject("GameManager")->AddComponent<GameManager>();
    engine::GameObject* ui = scene().CreateObject("UI");
    controller_ = ui->AddComponent<kestrune::ui::UIController>();
    controller_->mainMenu = Panel(ui, "menu");
    controller_->mainGame = Panel(ui, "game");
    controller_->victoryScreen = Panel(ui, "victory");
    controller_->defeatScreen = Panel(ui, "defeat");
  }
  void TearDown() override {
    // The base tears the world down first, so a panel called during that step still finds the
    // list.
    WorldFixture::TearDown();
    g_calls = nullptr;
  }
  FakePanel* Panel(engine::GameObject* parent, const char* label) {
    engine::GameObject* o = parent->AddChild(label);
    // Panels start inactive, so a recorded call without the "(inactive)" mark means that something
    // activated the object beforehand.
    o->SetActive(false);
    auto* panel = o->AddComponent<FakePanel>();
    panel->label = label;
    return panel;
  }

  std::vector<std::string> calls;
  GameManager* manager_ = nullptr;
  kestrune::ui::UIController* controller_ = nullptr;
};

TEST_F(UIControllerTest, EachStateShowsAndHidesItsPanels) {
  // The cases run in order on one controller, each starting from the state the last one left. The
  // list is cleared in between, so it holds the requests of a single change.
  struct Case {
    GameState state;
    std::vector<std::string> calls;
  } cases[] = {
      {GameState::None, {}},
      {GameState::LoadingMainMenu, {}},
      {GameState::MainMenu, {"menu.Show"}},
      {GameState::SettingsMenu, {"menu.HideInstantly"}},
      {GameState::Game, {"menu.HideInstantly", "game.ShowInstantly"}},
      {GameState::Victory, {"game.HideInstantly", "victory.Show"}},
      {GameState::Defeat, {"game.HideInstantly", "defeat.Show"}},
  };
  Frames(1);
  for (const Case& c : cases) {
    calls.clear();
    manager_->ChangeState(c.state);
    EXPECT_EQ(calls, c.calls) << kestrune::hc_kestrune_core::EnumName(c.state);
  }
}

TEST_F(UIControllerTest, StopsListeningWhenDisabledAndRefusesUnknownStates) {
  Frames(1);
  // The cast makes a value outside the named states. The handler is called directly, without the
  // manager, and its refusal is read from the error log, which includes the number 9.
  controller_->OnGameStateChanged(static_cast<GameState>(9));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "(Parameter 'gameState') Actual value was 9."));
  controller_->SetEnabled(false);
  calls.clear();
  manager_->ChangeState(GameState::Game);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UIControllerTest, ThePlayButtonStartsTheGameAndTheEndButtonsChangeLevel) {
  engine::ui::Button *play = nullptr, *next = nullptr, *restart = nullptr;
  kestrune::managers::LevelManager* levels = nullptr;
  {
    engine::World::Construction scope(world());
    engine::GameObject* menu = scene().CreateObject("Menu");
    play = menu->AddChild("Play")->AddComponent<engine::ui::Button>();
    menu->AddComponent<kestrune::ui::MainMenuUI>()->playButton = play;
    // Its playButton stays unset, so the test also covers a menu that has nothing to connect.
    scene().CreateObject("MenuWithoutButton")->AddComponent<kestrune::ui::MainMenuUI>();
    engine::GameObject* won = scene().CreateObject("Victory");
    next = won->AddChild("Next")->AddComponent<engine::ui::Button>();
    won->AddComponent<kestrune::ui::VictoryScreen>()->nextLevelButton = next;
    engine::GameObject* lost = scene().CreateObject("Defeat");
    restart = lost->AddChild("Restart")->AddComponent<engine::ui::Button>();
    lost->AddComponent<kestrune::ui::DefeatScreen>()->restartLevelButton = restart;
    // Kept across loads, so both buttons can be pressed one after the other.
    world().DontDestroyOnLoad(won);
    world().DontDestroyOnLoad(lost);
    levels = scene().CreateObject("Levels")->AddComponent<kestrune::managers::LevelManager>();
    // The level starts at 0, so a restart looks up position 0 of this list and loads the scene
    // with build index 3.
    levels->playableLevel = {3, 4};
  }
  // Only the build indexes that the two end buttons lead to are registered: 3 for the restart and
  // 1 for the next level.
  world().RegisterScene(1, "One", [](engine::Scene&) {});
  world().RegisterScene(3, "Three", [](engine::Scene&) {});
  Frames(1);
  play->onClick.Raise();
  EXPECT_EQ(manager_->State(), GameState::Game);
  EXPECT_EQ(play->onClick.HandlerCount(), 1u);

  restart->onClick.Raise();
  // The load takes effect during a frame, so the active scene is read after one.
  Frames(1);
  EXPECT_EQ(world().activeScene().buildIndex(), 3) << "the entry at level 0";
  // Next raises the level from 0 to 1, and the scene with build index 1 becomes active. That is
  // the level number itself, not the entry 4 at position 1 of the list.
  next->onClick.Raise();
  Frames(1);
  EXPECT_EQ(world().activeScene().buildIndex(), 1);
  EXPECT_EQ(levels->Level(), 1);
}

}  // namespace
