/*
 * Measures what saving preferences costs per frame: values are assigned through SavableValue, then
 * one Commit ends the frame. The same single-float loop runs on a SQLite store and on the
 * services' state after a reset, so the two figures can be compared directly. Two more benchmarks
 * vary the load, one by the number of floats per commit and one by saving a whole map.
 * SqliteFixture supplies the database and has to outlive the values that are saved through it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Services.h"
#include "game/core/SavableValue.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"

namespace bench_prefs {
// As many kinds as the game's upgradable objects, to size the kind-to-level map.
enum class Kind {};
}  // namespace bench_prefs

// The 30 names cover the values 0 to 29 that the map benchmark casts to Kind, which has no
// enumerators of its own. Keep the array's size and that benchmark's two uses of 30 in step.
template <>
struct kestrune::hc_kestrune_core::EnumTraits<bench_prefs::Kind> {
  static constexpr std::array<std::string_view, 30> names{
      "Microphone", "Camera",     "Light",    "Computer",  "Chair",      "Desk",      "Monitor",   "Keyboard",
      "Mouse",      "Headphones", "Speakers", "Router",    "Shelf",      "Poster",    "Plant",     "Lamp",
      "Tripod",     "Backdrop",   "Console",  "Gamepad",   "Tablet",     "Phone",     "Drone",     "GreenScreen",
      "Mixer",      "Sofa",       "Carpet",   "Clock",     "Fridge",     "Window"};
};

namespace {

using kestrune::hc_kestrune_core::SavableValue;

// A store in a fresh folder, installed as the game's store for the benchmark's lifetime.
class SqliteFixture {
 public:
  SqliteFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torbek-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir_);
    // Noted before the store is moved out, because opened.store can't be tested afterwards.
    ok_ = opened.store != nullptr;
    if (ok_) engine::services().SetPrefs(std::move(opened.store));
  }
  ~SqliteFixture() {
    // The services are reset before the folder is deleted, since the store's files live in it. The
    // error_code overload keeps a failed deletion from throwing out of the destructor.
    engine::services().Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

// One assignment per frame, with the frame's commit.
void AssignFloats(benchmark::State& state) {
  SavableValue<float> coins("coinsAmount", 0.0f);
  float v = 0.0f;
  for (auto _ : state) {
    // The value moves on each frame, so the assignment isn't a repeat of the one before.
    v += 1.25f;
    coins.SetValue(v);
    engine::services().prefs().Commit();
  }
}

void BM_AssignSavedFloatOnSqlite(benchmark::State& state) {
  SqliteFixture store;
  if (!store.ok()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  AssignFloats(state);
}
BENCHMARK(BM_AssignSavedFloatOnSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AssignSavedFloatInMemory(benchmark::State& state) {
  engine::services().Reset();
  AssignFloats(state);
}
BENCHMARK(BM_AssignSavedFloatInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of a purchase or a reward: many saved values assigned, then the frame ends.
void BM_FrameOfSavedFloatsOnSqlite(benchmark::State& state) {
  SqliteFixture store;
  if (!store.ok()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  // Declared after the store, so the values are destroyed before the fixture resets the services.
  std::vector<std::unique_ptr<SavableValue<float>>> values;
  for (int i = 0; i < state.range(0); ++i) {
    values.push_back(std::make_unique<SavableValue<float>>("value" + std::to_string(i), 0.0f));
  }
  float v = 0.0f;
  for (auto _ : state) {
    v += 1.25f;
    for (auto& value : values) value->SetValue(v);
    engine::services().prefs().Commit();
  }
  // Counts single assignments, not frames: with 64 values, 1,000 iterations make 64,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfSavedFloatsOnSqlite)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AssignKindLevelMapOnSqlite(benchmark::State& state) {
  SqliteFixture store;
  if (!store.ok()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  using Levels = std::map<bench_prefs::Kind, int>;
  SavableValue<std::shared_ptr<Levels>> levels("objectLevels", nullptr);
  auto working = std::make_shared<Levels>();
  // Starting levels run from 0 to 203, giving the saved numbers one to three digits.
  for (int k = 0; k < 30; ++k) (*working)[static_cast<bench_prefs::Kind>(k)] = k * 7;
  int n = 0;
  for (auto _ : state) {
    (*working)[static_cast<bench_prefs::Kind>(n % 30)] += 1;
    ++n;
    // The same map object is passed every time, changed in place by one level. The raised kind
    // advances with n and wraps after 30 frames.
    levels.SetValue(working);
    engine::services().prefs().Commit();
  }
}
BENCHMARK(BM_AssignKindLevelMapOnSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
