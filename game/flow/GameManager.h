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
  // A value outside the enumeration is still stored, then logged and thrown as std::out_of_range
  // (naming "newState") before OnAfterStateChanged.
  void ChangeState(GameState newState);

  void Start() override;

 private:
  GameState _state = GameState::None;
};

}  // namespace kestrune::managers
