#pragma once
#include "engine/core/Event.h"
#include "game/flow/popups/ButtonAbstract.h"
#include "game/flow/popups/PopupTypes.h"

namespace kestrune {

// A popup's close button. It closes nothing itself: it names its panel, and that panel's owner closes it.
class ClosePopupButton : public ButtonAbstract {
 public:
  static inline engine::StaticEvent<PopupTypes> OnCloseButtonPressed;

  PopupTypes popupType = PopupTypes::HomePopup;

  void Start() override;
};

}  // namespace kestrune
