#pragma once

namespace engine {
class World;
}

namespace backends::headless {

// Drives a world without a window: every frame is the same fixed step, as fast as the CPU allows.
class HeadlessRunner {
 public:
  HeadlessRunner(engine::World& world, float step) : world_(world), step_(step) {}

  float step() const { return step_; }
  long frames() const { return frames_; }
  void Frames(long count);
  // Advances by whole steps until `seconds` of frame time have passed (at least one frame for > 0).
  void Run(double seconds);

 private:
  engine::World& world_;
  float step_;
  long frames_ = 0;
};

}  // namespace backends::headless
