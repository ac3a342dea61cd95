#include <benchmark/benchmark.h>

#include "services/audio_synth/AudioSynth.h"

namespace {

// Everything the game synthesizes at start-up: the twelve effects and the three themes.
void BM_SynthesizeAllClips(benchmark::State& state) {
  for (auto _ : state) {
    audio_synth::ClipLibrary library = audio_synth::SynthesizeAll();
    benchmark::DoNotOptimize(library);
  }
}
BENCHMARK(BM_SynthesizeAllClips)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SynthesizeOneTheme(benchmark::State& state) {
  const auto theme = static_cast<audio_synth::Theme>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(audio_synth::SynthesizeTheme(theme));
}
BENCHMARK(BM_SynthesizeOneTheme)->DenseRange(0, audio_synth::kThemeCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
