/*
 * Turns balances, income rates and plain numbers into display text, with the decimal separator
 * taken from the current culture.
 */
#include "game/economy/EconomyText.h"

#include <charconv>
#include <string_view>

#include "engine/culture/Culture.h"
#include "game/core/format/DecimalText.h"
#include "game/core/format/FloatToText.h"

namespace kestrune {
namespace {

using hc_kestrune_core::FixedText;
using hc_kestrune_core::Rounding;

}  // namespace

std::string CoinText(double amount) {
  // A live FloatToText decides the format; the fixed soft-currency format is only the fallback
  // without one.
  if (auto* format = FloatToText::instance()) return format->FloatText(amount);
  return SoftCurrencyText(amount, engine::culture().DecimalSeparator());
}

std::string IncomePerSecondText(double perSecond) {
  const std::string& separator = engine::culture().DecimalSeparator();
  constexpr Rounding kHalfUp = Rounding::HalfAwayFromZero;
  // The limits test the unrounded value, so 9.999 stays in this branch and shows as 10.00.
  if (perSecond < 10.0) return FixedText(perSecond, 2, kHalfUp, separator);
  if (perSecond < 100.0) return FixedText(perSecond, 1, kHalfUp, separator);
  if (perSecond < 1000.0) return FixedText(perSecond, 0, kHalfUp, separator);
  return FixedText(perSecond, 1, kHalfUp, separator, 3) + "K";
}

std::string DefaultNumberText(double value) {
  char buffer[32];
  // Plain to_chars writes the shortest round-trip form, at most 24 characters for a double, and
  // always with a dot.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (auto point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, engine::culture().DecimalSeparator());
  }
  return text;
}

}  // namespace kestrune
