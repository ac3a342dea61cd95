#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/culture/Culture.h"

namespace engine {

// System time to the device's local wall-clock time and back, in the device's time zone (TZ).
LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point when);
std::chrono::system_clock::time_point FromLocalDateTime(LocalDateTime when);

// The local date and time of services().clock().
LocalDateTime LocalNow();

// ISO 8601 local date and time, "2024-05-01T10:00:00" (whole seconds, no zone).
std::string FormatIsoLocal(LocalDateTime when);
// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of a second; nothing for anything else.
std::optional<LocalDateTime> ParseIsoLocal(std::string_view text);

// A local date and time from its parts (tests and tools).
LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                int second = 0, int millisecond = 0);

}  // namespace engine
