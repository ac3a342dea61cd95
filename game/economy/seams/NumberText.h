#pragma once
// Minimal form until the number and time formatting lands: the soft-currency text, fixed decimals,
// and the time-away stamp under "Date". Invariant culture (decimal point) for now.
#include <optional>
#include <string>

namespace kestrune::seams {

// One decimal, "K" above a thousand, "M" from a million.
std::string SoftCurrencyText(float amount);
// Exactly `decimals` digits after the separator, halves away from zero.
std::string FixedText(double value, int decimals);
// The amount's default text form: no trailing zeros ("5", "2.5").
std::string DefaultText(float amount);
// Writes the current local date and time under "Date".
void WriteDateStamp();
// Whole seconds since the stamp, truncated toward zero; nothing when absent or unreadable.
std::optional<long long> SecondsSinceDateStamp();

}  // namespace kestrune::seams
