/*
 * Finds the button in OnCreate and attaches handlers to it; AssignButton called earlier finds no
 * button, logs a warning and drops the handler.
 */
#include "game/flow/popups/ButtonAbstract.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace kestrune {

void ButtonAbstract::OnCreate() { _button = gameObject().GetComponent<engine::ui::Button>(); }

void ButtonAbstract::AssignButton(std::function<void()> handler) {
  if (!_button) {
    engine::log::Warning("No button on " + gameObject().path() + " to take a click handler");
    return;
  }
  // Keeping the connection ties a handler that captures this to the component's lifetime.
  handlers_ += _button->onClick.Connect(std::move(handler));
}

}  // namespace kestrune
