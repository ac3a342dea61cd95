/*
 * Listens for GameManager's after-change event and switches panels to match; the panels' buttons
 * feed back into the flow. Play changes the state, which returns here as an event, while the
 * victory and defeat buttons go to LevelManager. A button's click does nothing when its manager is
 * absent.
 */
#include "game/flow/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace kestrune::ui {
namespace {

using hc_kestrune_core::UIElement;
using managers::GameState;

// Wakes a panel whose object is inactive in the scene, before it is told to show itself.
void Activate(const engine::Handle<UIElement>& element) {
  if (element) element->gameObject().SetActive(true);
}

// One handler for every main menu, so a menu that comes again with its scene adds nothing new.
void PlayGame() {
  if (auto* manager = managers::GameManager::Instance()) manager->ChangeState(GameState::Game);
}

void NextLevel() {
  if (auto* levels = managers::LevelManager::Instance()) levels->LoadNextLevel();
}

void RestartLevel() {
  if (auto* levels = managers::LevelManager::Instance()) levels->RestartLevel();
}

}  // namespace

// Only changes raised while enabled are seen; the current state is not read here, so an earlier
// change is not made up for.
void UIController::OnEnable() {
  connections_ += managers::GameManager::OnAfterStateChanged.Connect([this](GameState s) { OnGameStateChanged(s); });
}

void UIController::OnDisable() { connections_.Clear(); }

void UIController::OnGameStateChanged(GameState gameState) {
  // There is no default case, so a compiler can warn when a new state is not handled. Every case
  // returns, which leaves the report below to values outside the enumeration.
  switch (gameState) {
    case GameState::None:
    case GameState::LoadingMainMenu:
      return;
    case GameState::MainMenu:
      Activate(mainMenu);
      if (mainMenu) mainMenu->Show();
      return;
    // Only the main menu is hidden here; this controller has no settings panel to show.
    case GameState::SettingsMenu:
      if (mainMenu) mainMenu->HideInstantly();
      return;
    case GameState::Game:
      if (mainMenu) mainMenu->HideInstantly();
      Activate(mainGame);
      if (mainGame) mainGame->ShowInstantly();
      return;
    case GameState::Victory:
      if (mainGame) mainGame->HideInstantly();
      Activate(victoryScreen);
      if (victoryScreen) victoryScreen->Show();
      return;
    case GameState::Defeat:
      if (mainGame) mainGame->HideInstantly();
      Activate(defeatScreen);
      if (defeatScreen) defeatScreen->Show();
      return;
  }
  // ChangeState does not announce such values, so reaching this takes a direct call or another
  // raiser of the event.
  flow_detail::ReportArgumentOutOfRange("gameState", static_cast<long long>(gameState));
}

void MainMenuUI::Start() {
  if (playButton) playButton->onClick.Connect(PlayGame);
}

void VictoryScreen::Start() {
  if (nextLevelButton) nextLevelButton->onClick.Connect(NextLevel);
}

void DefeatScreen::Start() {
  if (restartLevelButton) restartLevelButton->onClick.Connect(RestartLevel);
}

}  // namespace kestrune::ui
