/*
 * Formats amounts as text and measures time away through a date stamp kept in the preferences.
 * Writing and reading the stamp share one format and both use local time, so a change to either
 * side must be matched in the other.
 */
#include "game/economy/seams/NumberText.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Services.h"

namespace kestrune::seams {
namespace {

constexpr const char* kStampFormat = "%m/%d/%Y %H:%M:%S";

}  // namespace

std::string FixedText(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  // Rounding first settles ties that printf may round to even: 2.25 at one decimal becomes 2.3
  // rather than 2.2.
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no "-0.0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  return buffer;
}

std::string SoftCurrencyText(float amount) {
  if (amount >= 1'000'000.0f) return FixedText(amount / 1'000'000.0, 1) + "M";
  // Exactly 1000 stays "1000.0", while 1500 becomes "1.5K".
  if (amount > 1000.0f) return FixedText(amount / 1000.0, 1) + "K";
  return FixedText(amount, 1);
}

std::string DefaultText(float amount) {
  char buffer[64];
  // Nine significant digits are enough to tell any two floats apart.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(amount));
  return buffer;
}

void WriteDateStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(engine::services().clock().Now());
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream out;
  out << std::put_time(&local, kStampFormat);
  engine::services().prefs().SetString("Date", out.str());
}

std::optional<long long> SecondsSinceDateStamp() {
  auto& prefs = engine::services().prefs();
  if (!prefs.HasKey("Date")) return std::nullopt;
  std::tm stamp{};
  std::istringstream in(prefs.GetString("Date"));
  in >> std::get_time(&stamp, kStampFormat);
  if (in.fail()) return std::nullopt;
  // The stamp holds no daylight-saving flag; a negative value makes mktime work it out for that
  // date.
  stamp.tm_isdst = -1;
  std::time_t then = std::mktime(&stamp);
  if (then == static_cast<std::time_t>(-1)) return std::nullopt;
  auto now = engine::services().clock().Now();
  auto away = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(then)).count();
  // Negative when the stamp lies ahead of the clock.
  return static_cast<long long>(std::trunc(away));
}

}  // namespace kestrune::seams
