#pragma once
#include "game/flow/popups/Popup.h"

namespace kestrune {

// The quest panel's popup; the quests controller opens and closes it.
class QuestPopup : public Popup {};

}  // namespace kestrune
