#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "game/economy/Counters.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The House scene as the game builds it, headless, with pointer routing as the app installs it.
std::unique_ptr<engine::World> LocationScene() {
  engine::log::SetConsoleEnabled(false);
  engine::ResetStatics();
  engine::services().Reset();
  auto world = std::make_unique<engine::World>();
  engine::ui::InstallPointerRouting(*world);
  scenes::RegisterGameScenes(*world);
  world->LoadSceneNow(scenes::kHouse);
  world->Step(kStep);
  return world;
}

void ReportFrames(benchmark::State& state) {
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Nobody touches the screen: passive payouts, energy at rest, the counters' texts.
void BM_LocationSceneIdleFrame(benchmark::State& state) {
  auto world = LocationScene();
  for (auto _ : state) world->Step(kStep);
  ReportFrames(state);
}
BENCHMARK(BM_LocationSceneIdleFrame)->Unit(benchmark::kMicrosecond);

// A player who holds the play area for eight seconds and lets go for four, over and over: tap payouts,
// the energy drain and refill, particles, and the passive counter's highlight every frame.
void BM_LocationSceneHoldingFrame(benchmark::State& state) {
  auto world = LocationScene();
  long frame = 0;
  for (auto _ : state) {
    long phase = frame++ % 720;
    if (phase == 0) engine::input().PushDown(0.5f, 0.6f);
    if (phase == 480) engine::input().PushUp();
    world->Step(kStep);
  }
  benchmark::DoNotOptimize(kestrune::Counter::instance()->CoinsAmount());
  ReportFrames(state);
}
BENCHMARK(BM_LocationSceneHoldingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
