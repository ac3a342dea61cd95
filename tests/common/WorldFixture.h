#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"

namespace testing_support {

// A clean headless world per test: fresh services (memory store, movable clock), cleared statics,
// and a fixed time step.
class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetStatics();
    engine::services().Reset();
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world_.reset();
    engine::ResetStatics();
  }

  engine::World& world() { return *world_; }
  engine::Scene& scene() { return world_->activeScene(); }

  // Frames of `dt` seconds each.
  void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) world_->Step(dt);
  }
  // Runs game time in steps of `dt` until `seconds` have passed.
  void Run(double seconds, float dt = 1.0f / 60.0f) {
    int n = static_cast<int>(seconds / dt + 0.5);
    Frames(n, dt);
  }
  void ResetWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }

  engine::CapturingLogSink logs_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
