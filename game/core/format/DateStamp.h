#pragma once
#include <optional>
#include <string_view>

#include "engine/culture/Culture.h"

namespace kestrune {

// The time-away stamp: the local date and time of the last focus loss, a string entry under "Date".
// Every writer and reader of the key goes through these functions.
inline constexpr std::string_view kDateStampKey = "Date";

// Writes the local time now (services().clock()) in ISO 8601, which reads the same in every culture,
// unless the stamp already holds a later time: the stamp is the latest time the game has seen, so a
// clock moved back and forward again does not count as time away.
void WriteDateStamp();

// Reads an ISO stamp, or the general date-and-time form of the current culture or of one of the
// game's cultures (ru-RU, en-US, uk-UA, es-ES, pt-BR, pt-PT), as earlier versions stored it.
std::optional<engine::LocalDateTime> ParseDateStamp(std::string_view text);

// The stored stamp; nothing when absent or unreadable.
std::optional<engine::LocalDateTime> ReadDateStamp();

// Whole seconds from the stored stamp to now on the local wall clock, truncated toward zero
// (negative when the clock went back); nothing when there is no readable stamp.
std::optional<long long> SecondsSinceDateStamp();

}  // namespace kestrune
