#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kestrune::hc_kestrune_core::runtime {

class GameEventListener;

// A designer event asset: raising it runs the response of every listener registered with it,
// the most recently registered first.
class GameEvent {
 public:
  void Raise();
  // Adds the listener unless it is registered already.
  void RegisterListener(GameEventListener* listener);
  void UnregisterListener(GameEventListener* listener);

  std::vector<GameEventListener*> eventListeners;
};

// Registers with its event while enabled and answers a raise with its response.
class GameEventListener : public engine::Component {
 public:
  std::shared_ptr<GameEvent> Event;
  engine::Event<> Response;

  void OnEventRaised();
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The event registered with on enable, so a reassigned Event cannot leave this listener behind.
  std::shared_ptr<GameEvent> _registered;
};

}  // namespace kestrune::hc_kestrune_core::runtime
