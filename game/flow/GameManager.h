#pragma once
#include "engine/core/Event.h"
#include "game/core/SingleInstance.h"
#include "game/flow/GameState.h"

namespace kestrune::managers {

// Holds the game state and announces each change. Lives with its scene.
class GameManager : public hc_kestrune_core::StaticInstance<GameManager> {
 public:
  // Raised with the new state, before and after it is stored.
  static inline engine::StaticEvent<GameState> OnBeforeStateChanged;
  static inline engine::StaticEvent<GameState> OnAfterStateChanged;

  GameState State() const { return _state; }
  // A value outside the enumeration is still stored, then logged as an out-of-range "newState";
  // OnAfterStateChanged is not raised for it.
  void ChangeState(GameState newState);

  // Sets the target frame rate to 60, then enters MainMenu.
  void Start() override;

 private:
  GameState _state = GameState::None;
};

}  // namespace kestrune::managers
