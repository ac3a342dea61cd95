/*
 * Finds its button when created, connects it at Start and on each click adds to the counter that
 * IsHardValue selects.
 */
#include "game/flow/debug/DebugButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/economy/Counters.h"

namespace kestrune {

void DebugButton::OnCreate() { _button = gameObject().GetComponent<engine::ui::Button>(); }

void DebugButton::Start() {
  if (_button) connections_ += _button->onClick.Connect([this] { AddValue(); });
}

void DebugButton::AddValue() {
  if (IsHardValue) {
    if (auto* counter = HardValueCounter::instance()) {
      counter->Add(hardValueAmount);
      return;
    }
  } else if (auto* counter = Counter::instance()) {
    // A softValueAmount of 2 adds 100. When the chosen counter is absent, the other is not tried
    // and the warning below is logged.
    counter->Add(softValueAmount * kSoftValueFactor);
    return;
  }
  engine::log::Warning("No counter in this scene for the debug button to fill");
}

}  // namespace kestrune
