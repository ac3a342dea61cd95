#pragma once
// Minimal form until the tutorial lands: only the event the economy listens to.
#include "engine/core/Event.h"
#include "game/economy/seams/Dialogs.h"

namespace kestrune {

class Tutorial {
 public:
  // A tutorial step is complete; the argument is the dialog that opened it.
  static inline engine::StaticEvent<Dialogs> OnTutorialEnds;
};

}  // namespace kestrune
