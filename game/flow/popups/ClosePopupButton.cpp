/*
 * Reports a click with popupType, read at click time, through the class-wide event.
 */
#include "game/flow/popups/ClosePopupButton.h"

namespace kestrune {

void ClosePopupButton::Start() {
  AssignButton([this] {
    if (OnCloseButtonPressed.HandlerCount() > 0) OnCloseButtonPressed.Raise(popupType);
  });
}

}  // namespace kestrune
