#pragma once
#include <chrono>
#include <optional>

namespace engine {

// The local wall clock the game reads. Tests and automation move it; it never goes by itself faster
// or slower than the system clock.
class Clock {
 public:
  using time_point = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual time_point Now() const = 0;
};

// The system clock plus an offset that can be moved.
class AdjustableClock final : public Clock {
 public:
  time_point Now() const override { return fixed_ ? *fixed_ + offset_ : std::chrono::system_clock::now() + offset_; }
  // Kept within a century either way: further would overflow the clock's own count.
  void Advance(std::chrono::duration<double> by) {
    constexpr double kLimit = 100.0 * 365.25 * 24 * 3600;
    double seconds = std::chrono::duration<double>(offset_).count() + by.count();
    if (!(seconds >= -kLimit)) seconds = -kLimit;  // also a NaN
    if (seconds > kLimit) seconds = kLimit;
    offset_ = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }
  // Stops the clock at a given instant (tests); Advance still moves it.
  void Freeze(time_point at) {
    fixed_ = at;
    offset_ = {};
  }

 private:
  std::chrono::system_clock::duration offset_{};
  std::optional<time_point> fixed_;
};

}  // namespace engine
