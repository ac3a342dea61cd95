/*
 * Links events to listeners through a list of raw pointers that the event does not own. A listener
 * adds itself on enable and removes itself on disable, sharing ownership of the event in between
 * so that it still exists to unregister from.
 */
#include "game/core/motion/GameEvent.h"

#include <algorithm>

namespace kestrune::hc_kestrune_core::runtime {

void GameEvent::Raise() {
  // By index from the back: a response may unregister its own listener (or others) meanwhile.
  for (std::size_t i = eventListeners.size(); i-- > 0;) {
    // The size is tested again because a response can shorten the list: if the last of 3 listeners
    // leaves only 1, index 1 is skipped.
    if (i < eventListeners.size()) eventListeners[i]->OnEventRaised();
  }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
  if (std::find(eventListeners.begin(), eventListeners.end(), listener) == eventListeners.end()) {
    eventListeners.push_back(listener);
  }
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
  auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
  if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEventListener::OnEventRaised() { Response.Raise(); }

void GameEventListener::OnEnable() {
  _registered = Event;
  if (_registered) _registered->RegisterListener(this);
}

void GameEventListener::OnDisable() {
  if (_registered) _registered->UnregisterListener(this);
  _registered.reset();
}

}  // namespace kestrune::hc_kestrune_core::runtime
