#include "game/core/format/FloatToText.h"

#include <algorithm>
#include <cmath>

#include "engine/culture/Culture.h"
#include "game/core/format/DecimalText.h"
#include "game/core/InstanceSlot.h"

namespace kestrune {
namespace {

using hc_kestrune_core::FixedText;
using hc_kestrune_core::IntegerText;
using hc_kestrune_core::Rounding;

// How many whole thousands the amount spans: 3 for billions, 4 for trillions, and so on.
int ThousandsTier(double amount) {
  return static_cast<int>((IntegerText(std::floor(amount)).size() - 1) / 3);
}

// "B" and "T" after "M", then "aa" to "zz"; an amount the game cannot reach keeps "zz".
std::string TierSuffix(int tier) {
  if (tier == 3) return "B";
  if (tier == 4) return "T";
  int index = std::min(tier - 5, 26 * 26 - 1);
  return {static_cast<char>('a' + index / 26), static_cast<char>('a' + index % 26)};
}

// One decimal of mantissa and the exponent: 390,000,000,000 reads 3.9e11.
std::string ScientificText(double amount, std::string_view separator) {
  int exponent = static_cast<int>(IntegerText(std::floor(amount)).size()) - 1;
  std::string mantissa = FixedText(amount, 1, Rounding::HalfAwayFromZero, separator, exponent);
  if (mantissa.size() > 2 + separator.size()) {  // rounded up to 10.0
    ++exponent;
    mantissa = FixedText(amount, 1, Rounding::HalfAwayFromZero, separator, exponent);
  }
  return mantissa + "e" + std::to_string(exponent);
}

}  // namespace

std::string SoftCurrencyText(double amount, std::string_view separator, NumberNotation notation) {
  constexpr Rounding kHalfUp = Rounding::HalfAwayFromZero;
  if (!(amount > 1000.0) || !std::isfinite(amount)) return FixedText(amount, 1, kHalfUp, separator);
  if (notation == NumberNotation::Scientific) return ScientificText(amount, separator);
  if (amount < 1000000.0) return FixedText(amount, 1, kHalfUp, separator, 3) + "K";
  if (amount < 1e9) return FixedText(amount, 1, kHalfUp, separator, 6) + "M";
  int tier = ThousandsTier(amount);
  return FixedText(amount, 1, kHalfUp, separator, 3 * tier) + TierSuffix(tier);
}

FloatToText* FloatToText::instance() { return hc_kestrune_core::InstanceSlot<FloatToText>::Get(); }

void FloatToText::OnCreate() {
  hc_kestrune_core::InstanceSlot<FloatToText>::Set(this);
  _notation.emplace("numberNotation", NumberNotation::Letters);
}

std::string FloatToText::FloatText(double amount) {
  _floatText = SoftCurrencyText(amount, engine::culture().DecimalSeparator(), notation());
  return *_floatText;
}

void FloatToText::SetNotation(NumberNotation notation) {
  if (!_notation) return;
  _notation->SetValue(notation);
  OnNotationChanged.Raise();
}

}  // namespace kestrune
