/*
 * Builds the SDK's log lines and the time texts that go into them. A message first passes the
 * level filter, then gets a timestamp, label and level letter, then an optional colour tag around
 * the whole line, and goes to the engine log. FormatTimeSpan works separately, on integer ticks.
 */
#include "game/sdk/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/culture/LocalTime.h"

namespace plumix_sdk {
namespace {

std::string Timestamp() {
  using namespace std::chrono;
  // Microseconds: the local clock gives milliseconds, the system clock the rest.
  auto now = system_clock::now();
  auto local = engine::ToLocalDateTime(now);
  auto day = floor<days>(local);
  year_month_day date{day};
  hh_mm_ss time{local - day};
  // The remainder keeps just the part below one second: a count ending in 5123456 gives 123456.
  long long micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  char text[40];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d.%06lld", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()), micros);
  return text;
}

}  // namespace

namespace LogColor {
std::string ToHex(float r, float g, float b) {
  // Clamping keeps each channel at two hex digits, so the text fits its eight bytes with the
  // terminator. 0.5 becomes 127.5, rounds to 128 and prints as 80.
  auto byte = [](float c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(r), byte(g), byte(b));
  return text;
}
}  // namespace LogColor

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Unknown";
}

void Logger::Log(plumix_sdk::LogLevel level, std::string_view value, std::string_view colorHex) const {
  // A logger at Warning (1) drops Info (0) but lets Warning and Error through.
  if (static_cast<int>(level_) > static_cast<int>(level)) return;
  const char* letter = nullptr;
  engine::LogLevel engineLevel = engine::LogLevel::Info;
  switch (level) {
    case LogLevel::Info: letter = "I"; break;
    case LogLevel::Warning: letter = "W"; engineLevel = engine::LogLevel::Warning; break;
    case LogLevel::Error: letter = "E"; engineLevel = engine::LogLevel::Error; break;
  }
  // Reached when the level is no named enum value yet passed the filter, such as 3.
  if (!letter) throw std::invalid_argument("Unsupported " + std::to_string(static_cast<int>(level)));
  std::string line = Timestamp() + " " + Label + ":" + letter + ": " + std::string(value);
  if (!colorHex.empty()) line = "<color=" + std::string(colorHex) + ">" + line + "</color>";
  engine::log::Write(engineLevel, line);
}

std::string FormatTimeSpan(std::chrono::duration<double> span) {
  // Ticks of 100 ns, as the invariant time-span form counts them.
  long long ticks = std::llround(span.count() * 1e7);
  // The sign is taken before the absolute value, so a tiny negative span that rounds to zero ticks
  // prints without a minus.
  std::string sign = ticks < 0 ? "-" : "";
  ticks = std::llabs(ticks);
  long long fraction = ticks % 10000000;
  long long seconds = ticks / 10000000;
  long long days = seconds / 86400;
  seconds %= 86400;
  char text[64];
  int n = 0;
  if (days) n = std::snprintf(text, sizeof text, "%lld.", days);
  n += std::snprintf(text + n, sizeof text - n, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (fraction) std::snprintf(text + n, sizeof text - n, ".%07lld", fraction);
  return sign + text;
}

}  // namespace plumix_sdk
