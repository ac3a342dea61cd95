/*
 * Turns local times and floats into the text and numbers that analytics events carry, independent
 * of locale.
 */
#include "game/ads/AnalyticsFormat.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace ads {

std::string EventTimeText(engine::LocalDateTime when) {
  // Rounding down, not towards zero, keeps the time of day between 00:00:00 and 23:59:59 even for
  // dates before 1970.
  auto seconds = std::chrono::floor<std::chrono::seconds>(when);
  auto day = std::chrono::floor<std::chrono::days>(seconds);
  std::chrono::year_month_day date{day};
  std::chrono::hh_mm_ss time{seconds - day};
  char text[40];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d %02d:%02d:%02d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The largest float written out in full has 39 digits before the point.
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (ec != std::errc{}) return "0";
  return std::string(buffer.data(), end);
}

// Goes through the decimal text because a plain cast exposes the float's binary error: 0.1f would
// become 0.10000000149..., while parsing "0.1" gives the double 0.1. NaN and infinities have no
// digits to keep and are cast directly.
double FloatValue(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  std::string text = FloatText(value);
  double parsed = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), parsed);
  return parsed;
}

}  // namespace ads
