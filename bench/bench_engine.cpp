/*
 * Measures three basic costs of the engine core: updating many components, raising an event to
 * many handlers and resuming many waiting routines. Each benchmark builds its load once, outside
 * the timed loop, so the figures cover the repeated work and not the set-up.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"

namespace {

struct Trivial : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// One frame of 1,000 objects with three trivial components each.
void BM_FrameOf1000Objects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto* o = world.activeScene().CreateObject("O");
    for (int k = 0; k < 3; ++k) o->AddComponent<Trivial>();
  }
  // One untimed step, so that first-frame work is not measured.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith100Handlers(benchmark::State& state) {
  engine::Event<int> ev;
  int sum = 0;
  std::vector<engine::Connection> keep;
  for (int i = 0; i < 100; ++i) keep.push_back(ev.Connect([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    // All 100 handlers add 1, so each raise increases sum by 100.
    ev.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RaiseEventWith100Handlers)->Unit(benchmark::kNanosecond);

struct Host : engine::Component {};

// Never finishes, so the number of routines stays at 1,000 however many iterations run.
engine::Routine Waiting() {
  for (;;) co_await engine::NextFrame{};
}

// Resuming 1,000 routines that each wait one frame.
void BM_Resume1000Routines(benchmark::State& state) {
  engine::World world;
  auto* host = world.activeScene().CreateObject("Host")->AddComponent<Host>();
  for (int i = 0; i < 1000; ++i) host->StartRoutine(Waiting());
  // Steps once so the routines are already waiting when timing starts.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) {
    world.time().frameCount++;  // let every routine's frame pass without the rest of the frame
    world.routines().ResumeFrame();
  }
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
