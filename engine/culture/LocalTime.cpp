/*
 * Converts between system time and zone-free local time through ICU's default time zone, and
 * writes and strictly reads ISO text for the local form. Both conversions count in milliseconds,
 * the unit of ICU's UDate, and shift the count by the zone's offsets. The ISO reader checks the
 * fields before it hands them to MakeLocalDateTime, which checks nothing itself.
 */
#include "engine/culture/LocalTime.h"

#include <unicode/timezone.h>

#include <cstdio>
#include <memory>

#include "engine/core/Services.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

// Takes ASCII digits only, so a sign or a space fails, and leaves `out` untouched on failure.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point when) {
  auto utc = std::chrono::time_point_cast<milliseconds>(when).time_since_epoch().count();
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
  int32_t raw = 0;
  int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The false marks the input as UTC. Both offsets come back in milliseconds: 10:00 UTC with raw
  // 7200000 and dst 3600000 becomes 13:00 local. If the lookup fails, the time passes through
  // unshifted.
  zone->getOffset(static_cast<UDate>(utc), false, raw, dst, status);
  if (U_FAILURE(status)) raw = dst = 0;
  return LocalDateTime(milliseconds(utc + raw + dst));
}

std::chrono::system_clock::time_point FromLocalDateTime(LocalDateTime when) {
  auto local = when.time_since_epoch().count();
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
  int32_t raw = 0;
  int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The true marks the input as wall time, so ICU looks up the offset for that clock reading. When
  // clocks go back, two instants share a reading and only one of them can be returned.
  zone->getOffset(static_cast<UDate>(local), true, raw, dst, status);
  if (U_FAILURE(status)) raw = dst = 0;
  return std::chrono::system_clock::time_point(milliseconds(local - raw - dst));
}

LocalDateTime LocalNow() { return ToLocalDateTime(services().clock().Now()); }

std::string FormatIsoLocal(LocalDateTime when) {
  // Flooring, unlike truncation, keeps the time of day non-negative for dates before 1970.
  auto day = std::chrono::floor<std::chrono::days>(when);
  std::chrono::year_month_day date{day};
  std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(when - day)};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::optional<LocalDateTime> ParseIsoLocal(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The size test must come first, as it guards the fixed indexes after it; 19 is the length of
  // "2024-05-01T10:00:00".
  if (text.size() < 19 || !ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
      text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
      text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  int millisecond = 0;
  if (text.size() > 19) {
    if (text[19] != '.' || text.size() == 20) return std::nullopt;
    // The first digit counts hundreds of milliseconds: ".25" gives 200 + 50 = 250. After three
    // digits the scale is 0, so further digits are still checked but add nothing.
    int scale = 100;
    for (std::size_t i = 20; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      millisecond += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses days the month lacks, such as 30 February; a leap second written as 60 is refused
  // too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return MakeLocalDateTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute, second,
                           millisecond);
}

LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second,
                                int millisecond) {
  std::chrono::local_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
  return LocalDateTime(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second) + milliseconds(millisecond);
}

}  // namespace engine
