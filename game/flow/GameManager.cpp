/*
 * Stores the game state and tells listeners about it in a fixed order: before-event, store, name
 * check, after-event, log line. During OnBeforeStateChanged State() still gives the old state.
 */
#include "game/flow/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/ArgumentOutOfRange.h"

namespace kestrune::managers {

void GameManager::ChangeState(GameState newState) {
  if (OnBeforeStateChanged.HandlerCount() > 0) OnBeforeStateChanged.Raise(newState);
  _state = newState;
  // The name lookup doubles as the range check: the enumerators run from 0 to 6, so a cast value
  // of 7 has no name and stops here.
  auto name = hc_kestrune_core::EnumNames<GameState>::Find(newState);
  if (!name) {
    flow_detail::ReportArgumentOutOfRange("newState", static_cast<long long>(newState));
    return;
  }
  if (OnAfterStateChanged.HandlerCount() > 0) OnAfterStateChanged.Raise(newState);
  engine::log::Info("<color=green>New state: " + std::string(*name) + "</color>");
}

void GameManager::Start() {
  world().time().targetFrameRate = 60;
  ChangeState(GameState::MainMenu);
}

}  // namespace kestrune::managers
