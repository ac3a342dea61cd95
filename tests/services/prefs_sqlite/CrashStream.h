#pragma once
#include <optional>
#include <string>

#include "engine/core/PrefStore.h"

// The numbered stream of writes that the crash writer makes and the crash test checks.
namespace crash_stream {

constexpr long kKeys = 24;

inline std::string Key(long n) { return "k" + std::to_string(n % kKeys); }

// The writer commits after the writes that end a frame: frames of one to eleven writes, a few
// spanning every key twice over the stream.
inline bool EndsFrame(long n) { return n % 11 == 10 || n % 7 == 0; }

// Numbers stay below 2^24, so a float holds them exactly.
inline engine::PrefValue Entry(long n) {
  switch (n % kKeys % 3) {
    case 0: return static_cast<int>(n);
    case 1: return static_cast<float>(n);
    default: return "#" + std::to_string(n);
  }
}

inline std::optional<long> NumberOf(const engine::PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return static_cast<long>(*f);
  const std::string& s = std::get<std::string>(v);
  if (s.size() < 2 || s[0] != '#') return std::nullopt;
  return std::stol(s.substr(1));
}

inline long HighestNumber(const engine::PrefStore& store) {
  long highest = -1;
  for (long k = 0; k < kKeys; ++k) {
    if (auto v = store.Get(Key(k))) {
      if (auto n = NumberOf(*v); n && *n > highest) highest = *n;
    }
  }
  return highest;
}

}  // namespace crash_stream
