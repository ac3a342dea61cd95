#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/motion/UIElement.h"
#include "game/flow/GameState.h"

namespace engine::ui {
class Button;
}

namespace kestrune::ui {

// Shows and hides the main-menu, in-game, victory and defeat panels as the game state changes.
// A panel left unset is skipped.
class UIController : public engine::Component {
 public:
  engine::Handle<hc_kestrune_core::UIElement> mainMenu;
  engine::Handle<hc_kestrune_core::UIElement> mainGame;
  engine::Handle<hc_kestrune_core::UIElement> victoryScreen;
  engine::Handle<hc_kestrune_core::UIElement> defeatScreen;

  // A value outside the enumeration is logged as an out-of-range "gameState".
  void OnGameStateChanged(managers::GameState gameState);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connections connections_;
};

// The main menu: its play button starts the game.
class MainMenuUI : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> playButton;
  void Start() override;
};

// Marks the in-game panel.
class InGameUI : public engine::Component {};

// The victory panel; its button moves to the next level.
class VictoryScreen : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> nextLevelButton;
  void Start() override;
};

// The defeat panel; its button plays the level again.
class DefeatScreen : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> restartLevelButton;
  void Start() override;
};

}  // namespace kestrune::ui
