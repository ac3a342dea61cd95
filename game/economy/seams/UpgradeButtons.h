#pragma once
// Minimal form until the upgrade panels land: only the tab event the coin counter answers.
#include "engine/core/Event.h"
#include "game/flow/popups/PopupTypes.h"

namespace kestrune::upgrade_object {

class UpgradeButtons {
 public:
  static inline engine::StaticEvent<PopupTypes> OnButtonPressed;
};

}  // namespace kestrune::upgrade_object
