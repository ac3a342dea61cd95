#pragma once
#include <string>

// Joins the motion helpers' MathHelper namespace (game/core/motion/MathHelper.h).
namespace kestrune::hc_kestrune_core::MathHelper {

// The amount in thousands ("K"), millions ("M") or billions and above ("B") once its whole part has
// more than `doIfDigitsMoreThan` + 2 characters, with at most `roundTo` decimals (trailing zeros
// dropped); otherwise its floor (`useFlooredAmount`) or its value rounded to `roundTo` decimals,
// halves to even. Decimals use the current culture's separator. `roundTo` is kept within 0..15.
std::string ToAmericanMoneyStringFormat(double amount, int roundTo, int doIfDigitsMoreThan, bool useFlooredAmount);

}  // namespace kestrune::hc_kestrune_core::MathHelper
