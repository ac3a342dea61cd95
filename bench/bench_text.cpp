/*
 * Times a language switch over 300 texts in two ways, and the lookup of one string by its key.
 * TextScene builds the world for the first and the last benchmark, and each steps it once before
 * its timed loop, so first-frame work stays out of the figures. The rescanning benchmark uses no
 * scene: it reads the same table with plain string cutting and serves as the figure to compare the
 * real switch with.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/EnumNames.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/text/TableNumbers.h"

namespace {

using kestrune::Languages;
using kestrune::LocalizationTextID;
using Names = kestrune::hc_kestrune_core::EnumNames<LocalizationTextID>;

constexpr int kTexts = 300;
// Neighbours differ, also from the last entry back to the first, so no switch repeats the language
// set just before it. The benchmark takes its index modulo 5, which must match the length of this
// array.
constexpr Languages kCycle[] = {Languages::ua, Languages::ru, Languages::es, Languages::pt, Languages::en};

std::shared_ptr<const TextAsset> GameTable() {
  return LoadTextAsset(std::string(TORBEK_SOURCE_DIR) + "/assets/tables/localization.csv");
}

// Skips value 0 and wraps over the rest: with a count of 4, i = 0, 1, 2, 3 gives the values at 1,
// 2, 3, 1. The count must be at least 2, or the modulo divides by zero.
LocalizationTextID KeyOf(int i) { return Names::ValueAt(1 + static_cast<std::size_t>(i) % (Names::Count() - 1)); }

// A game scene with 300 registered texts over the real table.
struct TextScene {
  engine::World world;
  kestrune::Localization* localization = nullptr;

  TextScene() {
    engine::ResetStatics();
    engine::World::Construction scope(world);
    for (int i = 0; i < kTexts; ++i) {
      auto* object = world.activeScene().CreateObject("Text");
      object->AddComponent<engine::ui::Text>();
      object->AddComponent<kestrune::LocaliztedText>()->ID = KeyOf(i);
    }
    // Created after the texts; its table is set before the benchmarks run the first frame.
    localization = world.activeScene().CreateObject("Localization")->AddComponent<kestrune::Localization>();
    localization->localizationAsset = GameTable();
  }
};

void BM_SwitchLanguage300Texts(benchmark::State& state) {
  TextScene scene;
  scene.world.Step(1.0f / 60.0f);
  std::size_t step = 0;
  for (auto _ : state) scene.localization->SwitchLanguage(kCycle[step++ % 5]);
  // Reports how many texts had registered, which shows whether the timed switch really covered
  // 300.
  state.counters["texts"] = static_cast<double>(scene.localization->RegisteredCount());
}
BENCHMARK(BM_SwitchLanguage300Texts)->Unit(benchmark::kMicrosecond);

// The same refresh as the table reading would do it without an index: the whole text cut into rows
// and each searched row into cells, once for the text and once for its outline flag.
std::vector<std::string> Split(std::string_view text, char separator) {
  // Empty pieces are kept, so columns hold their places: "a,,b" gives "a", "" and "b". Even empty
  // text gives one piece, which lets RescannedRow read cells[0] unchecked.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
    pieces.emplace_back(text.substr(start, end - start));
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::vector<std::string> RescannedRow(const std::string& table, std::string_view key) {
  std::vector<std::string> cells;
  for (const std::string& row : Split(table, '\n')) {
    cells = Split(row, ',');
    if (cells[0] == key) break;
  }
  return cells;
}

void BM_SwitchLanguage300TextsRescanning(benchmark::State& state) {
  auto table = GameTable();
  std::vector<std::string> keys;
  for (int i = 0; i < kTexts; ++i) keys.push_back(Names::Name(KeyOf(i)));
  std::vector<std::string> shown(kTexts);
  std::size_t step = 0;
  for (auto _ : state) {
    // Column 0 holds the key and column 1 the outline flag, so the five languages are columns 2 to
    // 6.
    int column = 2 + static_cast<int>(step++ % 5);
    for (int i = 0; i < kTexts; ++i) {
      auto cells = RescannedRow(table->text(), keys[static_cast<std::size_t>(i)]);
      shown[static_cast<std::size_t>(i)] = cells.size() > static_cast<std::size_t>(column) ? cells[static_cast<std::size_t>(column)] : "Blob";
      // The second scan is part of the measured work: 300 texts cost 600 scans per switch, and
      // reusing `cells` would halve that.
      bool outline = ParseTableInt(RescannedRow(table->text(), keys[static_cast<std::size_t>(i)])[1]) == 1;
      benchmark::DoNotOptimize(outline);
    }
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_SwitchLanguage300TextsRescanning)->Unit(benchmark::kMicrosecond);

void BM_GetStringByID(benchmark::State& state) {
  TextScene scene;
  scene.world.Step(1.0f / 60.0f);
  int i = 0;
  // The key moves on with each iteration, and the time includes KeyOf itself.
  for (auto _ : state) benchmark::DoNotOptimize(scene.localization->GetStringByID(KeyOf(i++)));
}
BENCHMARK(BM_GetStringByID)->Unit(benchmark::kNanosecond);

}  // namespace
