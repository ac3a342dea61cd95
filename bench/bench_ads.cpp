/*
 * Measures two costs of the ad code: reporting one watched ad, and stepping a frame of a scene
 * that holds just the ad manager. Both start from CleanStatics, which resets the process-wide
 * state and installs made-up settings, so one benchmark's leftovers do not reach the next. The
 * world is created after that and lives inside the benchmark function.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CustomAnalytics.h"
#include "services/ads/Mediation.h"
#include "services/analytics/EventLog.h"

namespace {

kestrune::ads::AdsSettings BenchSettings() {
  kestrune::ads::AdsSettings s;
  s.sdkKey = std::string(86, 'k');
  s.interAd = "0123456789abcdef";
  s.rewardedAd = "fedcba9876543210";
  s.bannerAd = "00112233aabbccdd";
  return s;
}

// The settings are installed after both resets, so neither reset can undo them. Declare it before
// the world: locals are destroyed in reverse order, so the closing reset then runs once the world
// is gone.
struct CleanStatics {
  CleanStatics() {
    engine::log::SetConsoleEnabled(false);
    engine::ResetStatics();
    engine::services().Reset();
    kestrune::ads::InstallAdsSettings(BenchSettings());
    kestrune::ads::InstallAnalyticsSettings({});
  }
  ~CleanStatics() { engine::ResetStatics(); }
};

// One ad watch: the context, two texts and the time, sent three ways.
void BM_AdWatchedEvent(benchmark::State& state) {
  CleanStatics clean;
  std::filesystem::path folder;
  if (state.range(0) == 1) {
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "torbek-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("no temp folder");
      return;
    }
    folder = pattern;
    analytics_sinks::SetAnalyticsDataDir(folder);
  }
  engine::World world;
  auto* analytics = world.activeScene().CreateObject("CustomAnalytics")->AddComponent<::ads::CustomAnalytics>();
  for (auto _ : state) {
    analytics->AdsWatched(::ads::AdsType::rewarded, ::ads::PlacementType::BuyBooster, "booster");
  }
  state.SetLabel(state.range(0) == 1 ? "to files" : "in memory");
  engine::ResetStatics();
  // With arg 0 folder stays empty and there is nothing to delete.
  if (!folder.empty()) std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AdWatchedEvent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of a scene whose only work is the ad manager's cadence and the network's clock.
void BM_FrameWithAdsManager(benchmark::State& state) {
  CleanStatics clean;
  engine::World world;
  auto* manager = world.activeScene().CreateObject("AdsManager")->AddComponent<kestrune::ads::AdsManager>();
  manager->adsTimerOffset = 1e9f;
  // Two seconds of game time (120 steps of 1/60 s) pass untimed, keeping start-up work out of the
  // measured frames.
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithAdsManager)->Unit(benchmark::kMicrosecond);

}  // namespace
