#pragma once
#include <string>
#include <string_view>

namespace kestrune::hc_kestrune_core {

enum class Rounding { HalfAwayFromZero, HalfToEven };

// The exact value of `value` ÷ 10^shift written with exactly `decimals` digits after `separator`
// and at least one before it, rounded by `rounding` on the exact decimal digits. No group separators;
// a result that rounds to zero has no minus sign.
std::string FixedText(double value, int decimals, Rounding rounding, std::string_view separator, int shift = 0);

// The digits of an integral value (a floor), with its sign.
std::string IntegerText(double integral);

}  // namespace kestrune::hc_kestrune_core
