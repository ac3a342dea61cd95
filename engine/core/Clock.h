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
  void Advance(std::chrono::duration<double> by) {
    offset_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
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
