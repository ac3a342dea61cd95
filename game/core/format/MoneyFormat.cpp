#include "game/core/format/MoneyFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/culture/Culture.h"
#include "game/core/format/DecimalText.h"

namespace kestrune::hc_kestrune_core::MathHelper {
namespace {

// floor(amount) ÷ 1000^groups, read back to the nearest double as the text with the separator moved
// in would be; it never fails, also where that text would not read.
double Thousands(const std::string& floored, int groups) {
  bool negative = !floored.empty() && floored[0] == '-';
  std::string digits = floored.substr(negative ? 1 : 0);
  std::string number = (negative ? "-" : "") + digits + "e-" + std::to_string(3 * groups);
  double value = 0.0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

// Drops trailing zeros of the decimals, then the separator if nothing follows it.
std::string TrimZeros(std::string text, std::string_view separator) {
  if (text.find(separator) == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.size() >= separator.size() && text.compare(text.size() - separator.size(), separator.size(), separator) == 0) {
    text.erase(text.size() - separator.size());
  }
  return text;
}

}  // namespace

std::string ToAmericanMoneyStringFormat(double amount, int roundTo, int doIfDigitsMoreThan, bool useFlooredAmount) {
  const std::string& separator = engine::culture().DecimalSeparator();
  roundTo = std::clamp(roundTo, 0, 15);
  if (!std::isfinite(amount)) return FixedText(amount, 0, Rounding::HalfAwayFromZero, separator);

  std::string floored = IntegerText(std::floor(amount));
  int groups = static_cast<int>(std::floor((static_cast<double>(floored.size()) - doIfDigitsMoreThan) / 3.0));
  if (groups <= 0) {
    // The rounded value as the platform writes a double: no trailing zeros.
    return useFlooredAmount ? floored : TrimZeros(FixedText(amount, roundTo, Rounding::HalfToEven, separator), separator);
  }
  std::string text = FixedText(Thousands(floored, groups), roundTo, Rounding::HalfAwayFromZero, separator);
  if (roundTo > 0) text = TrimZeros(std::move(text), separator);
  return text + (groups == 1 ? "K" : groups == 2 ? "M" : "B");
}

}  // namespace kestrune::hc_kestrune_core::MathHelper
