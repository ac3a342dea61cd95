/*
 * Flips the coin notation on a button press and keeps a sample label in step with it. A press only
 * sets the notation on the shared formatter; the label is redrawn from the change event. Both
 * subscriptions last from enable to disable.
 */
#include "game/core/format/NotationToggle.h"

#include "engine/core/GameObject.h"
#include "engine/culture/Culture.h"
#include "game/core/format/FloatToText.h"

namespace kestrune {

void NotationToggle::OnEnable() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
    connections_ += button->onClick.Connect([this] { Switch(); });
  }
  connections_ += FloatToText::OnNotationChanged.Connect([this] { Show(); });
}

void NotationToggle::OnDisable() { connections_.Clear(); }

// Draws the label once up front, since the event reports only later changes.
void NotationToggle::Start() { Show(); }

void NotationToggle::Switch() {
  FloatToText* format = FloatToText::instance();
  if (!format) return;
  format->SetNotation(format->notation() == NumberNotation::Letters ? NumberNotation::Scientific
                                                                    : NumberNotation::Letters);
}

void NotationToggle::Show() {
  if (!text) return;
  FloatToText* format = FloatToText::instance();
  NumberNotation notation = format ? format->notation() : NumberNotation::Letters;
  text->text = SoftCurrencyText(1500.0, engine::culture().DecimalSeparator(), notation);
}

}  // namespace kestrune
