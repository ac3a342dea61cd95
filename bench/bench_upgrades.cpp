#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/PointerRouter.h"
#include "game/economy/Counters.h"
#include "game/upgrades/UpgradeController.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"

namespace {

using kestrune::upgrade_object::UpgradeController;

// The House as the game builds it, headless: its 12 entries over three panels, all in Max mode, with
// `coins` to spend.
std::unique_ptr<engine::World> HouseInMaxMode(float coins) {
  engine::log::SetConsoleEnabled(false);
  engine::ResetStatics();
  engine::services().Reset();
  auto world = std::make_unique<engine::World>();
  engine::ui::InstallPointerRouting(*world);
  scenes::RegisterGameScenes(*world);
  world->LoadSceneNow(scenes::kHouse);
  world->Step(1.0f / 60.0f);
  for (UpgradeController* entry : world->activeScene().FindObjectsOfType<UpgradeController>()) {
    entry->SwitchBuyAmount(true);
  }
  kestrune::Counter::instance()->Add(coins);
  return world;
}

// One change of the coins: every entry walks its price levels for the Max price, and the panel
// badges count what can be bought.
void CoinsChange(benchmark::State& state, float coins) {
  auto world = HouseInMaxMode(coins);
  kestrune::Counter* counter = kestrune::Counter::instance();
  state.counters["entries"] =
      static_cast<double>(world->activeScene().FindObjectsOfType<UpgradeController>().size());
  for (auto _ : state) counter->Check();
}

// Enough for a few levels of the cheap entries: the usual case early in the House.
void BM_PanelEntriesAfterACoinsChange_Early(benchmark::State& state) { CoinsChange(state, 2000.0f); }
BENCHMARK(BM_PanelEntriesAfterACoinsChange_Early)->Unit(benchmark::kMicrosecond);

// More than everything costs: every entry walks to its last level, the most a change can ask.
void BM_PanelEntriesAfterACoinsChange_Rich(benchmark::State& state) { CoinsChange(state, 1.0e12f); }
BENCHMARK(BM_PanelEntriesAfterACoinsChange_Rich)->Unit(benchmark::kMicrosecond);

}  // namespace
