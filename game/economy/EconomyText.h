#pragma once
#include <string>

namespace kestrune {

// The coin format every balance and payout shows, in the device's culture.
std::string CoinText(double amount);
// The passive-income counter: two decimals below 10, one below 100, whole below 1000, then
// thousands with one decimal and "K" (no larger suffix).
std::string IncomePerSecondText(double perSecond);
// The shortest text that reads back as the same number ("5", "2.5"), with the culture's separator.
std::string DefaultNumberText(double value);

}  // namespace kestrune
