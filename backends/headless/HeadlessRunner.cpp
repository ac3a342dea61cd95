/*
 * Steps the world at a fixed step, stopping early once it asks to quit.
 */
#include "backends/headless/HeadlessRunner.h"

#include <cmath>

#include "engine/core/World.h"

namespace backends::headless {

void HeadlessRunner::Frames(long count) {
  for (long i = 0; i < count && !world_.quitRequested(); ++i) {
    world_.Step(step_);
    ++frames_;
  }
}

void HeadlessRunner::Run(double seconds) {
  if (seconds <= 0) return;
  // With a step of 0.25, 0.6 seconds runs 2 frames and 0.1 runs 1.
  Frames(std::max(1L, std::lround(seconds / step_)));
}

}  // namespace backends::headless
