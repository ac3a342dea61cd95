#pragma once
// Minimal form until the dialog system lands: only the events the economy and the hero listen to.
#include <string>

#include "engine/core/Event.h"
#include "game/economy/seams/Dialogs.h"

class DialogManager {
 public:
  // True when a dialog starts, false when its last message has been read.
  static inline engine::StaticEvent<bool, Dialogs> OnDialogStarted;
  // The hero's animation named by the message that starts printing.
  static inline engine::StaticEvent<std::string> OnAnimationTriggerSet;
};
