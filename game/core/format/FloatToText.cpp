/*
 * Formats coin amounts by moving the decimal point on exact digits and then adding a suffix. The
 * component supplies the current culture's separator and remembers the text it returned last.
 */
#include "game/core/format/FloatToText.h"

#include "engine/culture/Culture.h"
#include "game/core/format/DecimalText.h"
#include "game/text/InstanceSlot.h"

namespace kestrune {
namespace {

using hc_kestrune_core::FixedText;
using hc_kestrune_core::Rounding;

InstanceSlot<FloatToText>& Slot() {
  static InstanceSlot<FloatToText> slot;
  return slot;
}

}  // namespace

std::string SoftCurrencyText(double amount, std::string_view separator) {
  // Moving the point 6 places divides by a million: 1250000 becomes 1.25, whose half rounds away
  // from zero to 1.3M.
  if (amount >= 1000000.0) return FixedText(amount, 1, Rounding::HalfAwayFromZero, separator, 6) + "M";
  if (amount > 1000.0) return FixedText(amount, 1, Rounding::HalfAwayFromZero, separator, 3) + "K";
  return FixedText(amount, 1, Rounding::HalfAwayFromZero, separator);
}

FloatToText* FloatToText::instance() { return Slot().get(); }

void FloatToText::OnCreate() { Slot().Set(this); }

std::string FloatToText::FloatText(double amount) {
  _floatText = SoftCurrencyText(amount, engine::culture().DecimalSeparator());
  return *_floatText;
}

}  // namespace kestrune
