#pragma once
// Minimal form until the dialog system lands: only the event the economy listens to.
#include "engine/core/Event.h"
#include "game/economy/seams/Dialogs.h"

class DialogManager {
 public:
  // True when a dialog starts, false when its last message has been read.
  static inline engine::StaticEvent<bool, Dialogs> OnDialogStarted;
};
