#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "services/audio_synth/AudioSynth.h"
#include "services/audio_synth/Dsp.h"
#include "services/audio_synth/Effects.h"
#include "services/audio_synth/Themes.h"

namespace {

using audio_synth::Effect;
using audio_synth::Theme;

struct Stats {
  float peak = 0.0f;
  float rms = 0.0f;
  float largestStep = 0.0f;  // biggest jump between neighbouring samples
};

Stats Measure(const engine::AudioClip& clip) {
  const std::vector<float>& pcm = clip.floatData();
  Stats s;
  double energy = 0.0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    s.peak = std::max(s.peak, std::abs(pcm[i]));
    energy += static_cast<double>(pcm[i]) * pcm[i];
    if (i > 0) s.largestStep = std::max(s.largestStep, std::abs(pcm[i] - pcm[i - 1]));
  }
  s.rms = pcm.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / static_cast<double>(pcm.size())));
  return s;
}

const audio_synth::ClipLibrary& Library() { return audio_synth::SharedLibrary(); }

struct EffectCase {
  Effect effect;
  double seconds;  // as the README lists it
};

// Every effect: the length the README states, clearly audible, with headroom, and starting and ending
// at rest so that it neither clicks in nor out.
TEST(AudioSynth, EffectsHaveTheirStatedLengthsAndAreCleanOneShots) {
  const EffectCase cases[] = {
      {Effect::ClickSound, 0.05},         {Effect::UpgradeSound, 0.7},  {Effect::MoneyHoldSound, 0.12},
      {Effect::MoneyGetSound, 0.5},       {Effect::FollowersSound, 1.0}, {Effect::BonusSound, 0.85},
      {Effect::UpgradeObjectSound, 0.55}, {Effect::PopupSound, 0.2},    {Effect::BlockSound, 0.3},
      {Effect::NotEnoughMoneySound, 0.42}, {Effect::LogoSound, 1.8},    {Effect::BuildingSound, 0.95},
  };
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(audio_synth::kEffectCount));
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(std::string(audio_synth::NameOf(c.effect)));
    const engine::AudioClip& clip = *Library().effect(c.effect);
    EXPECT_EQ(clip.name(), audio_synth::NameOf(c.effect));
    EXPECT_EQ(clip.frequency(), audio_synth::kSampleRate);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_NEAR(clip.length(), c.seconds, 1.0 / audio_synth::kSampleRate);
    const Stats s = Measure(clip);
    EXPECT_GT(s.rms, 0.04f);
    EXPECT_GT(s.peak, 0.3f);
    EXPECT_LE(s.peak, 0.75f);
    EXPECT_EQ(clip.floatData().front(), 0.0f);
    EXPECT_EQ(clip.floatData().back(), 0.0f);
  }
}

// No two effects sound alike: compared sample by sample over their common length, the normalised
// correlation of any pair stays well below that of a clip with itself.
TEST(AudioSynth, EveryEffectIsDistinct) {
  for (int a = 0; a < audio_synth::kEffectCount; ++a) {
    for (int b = a + 1; b < audio_synth::kEffectCount; ++b) {
      const auto& x = Library().effect(static_cast<Effect>(a))->floatData();
      const auto& y = Library().effect(static_cast<Effect>(b))->floatData();
      const std::size_t n = std::min(x.size(), y.size());
      double xy = 0.0, xx = 0.0, yy = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        xy += static_cast<double>(x[i]) * y[i];
        xx += static_cast<double>(x[i]) * x[i];
        yy += static_cast<double>(y[i]) * y[i];
      }
      EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy + 1e-12), 0.5)
          << audio_synth::NameOf(static_cast<Effect>(a)) << " vs " << audio_synth::NameOf(static_cast<Effect>(b));
    }
  }
}

struct ThemeCase {
  Theme theme;
  double seconds;  // whole bars: beats * 60 / bpm
};

// Themes loop: as long as their bars, quieter than the effects, and the jump from the last sample to
// the first is no bigger than the jumps inside the loop.
TEST(AudioSynth, ThemesAreSeamlessLoopsOfWholeBars) {
  const ThemeCase cases[] = {
      {Theme::MainTheme, 16 * 60.0 / 80.0}, {Theme::BoostTheme, 32 * 60.0 / 140.0}, {Theme::MainTheme_02, 16 * 60.0 / 72.0}};
  for (const ThemeCase& c : cases) {
    SCOPED_TRACE(std::string(audio_synth::NameOf(c.theme)));
    const engine::AudioClip& clip = *Library().theme(c.theme);
    EXPECT_EQ(clip.name(), audio_synth::NameOf(c.theme));
    EXPECT_NEAR(clip.length(), c.seconds, 1.0 / audio_synth::kSampleRate);
    const Stats s = Measure(clip);
    EXPECT_GT(s.rms, 0.05f);
    EXPECT_LE(s.peak, 0.5f + 1e-6f);
    const float seam = std::abs(clip.floatData().front() - clip.floatData().back());
    EXPECT_LE(seam, s.largestStep);
    // Every second of the loop has music in it: no gap the ear would take for the end.
    const std::size_t second = static_cast<std::size_t>(audio_synth::kSampleRate);
    for (std::size_t at = 0; at + second <= clip.samples(); at += second) {
      std::span<const float> window(clip.floatData().data() + at, second);
      double energy = 0.0;
      for (float v : window) energy += static_cast<double>(v) * v;
      EXPECT_GT(std::sqrt(energy / second), 0.02) << "second " << at / second;
    }
  }
}

// Clips are made when first read, so their lengths are taken without rendering them; the two must
// agree to the sample.
TEST(AudioSynth, ClipLengthsAreKnownWithoutRendering) {
  for (Theme theme : {Theme::MainTheme, Theme::BoostTheme, Theme::MainTheme_02}) {
    EXPECT_EQ(audio_synth::dsp::Samples(audio_synth::ThemeSeconds(theme)), audio_synth::RenderTheme(theme).size())
        << audio_synth::NameOf(theme);
  }
  for (int i = 0; i < audio_synth::kEffectCount; ++i) {
    auto effect = static_cast<Effect>(i);
    EXPECT_EQ(audio_synth::dsp::Samples(audio_synth::EffectSeconds(effect)), audio_synth::RenderEffect(effect).size())
        << audio_synth::NameOf(effect);
  }
}

TEST(AudioSynth, SharedLibraryIsMadeOnceAndMatchesAFreshOne) {
  const audio_synth::ClipLibrary& first = audio_synth::SharedLibrary();
  EXPECT_EQ(&first, &audio_synth::SharedLibrary());
  const audio_synth::ClipLibrary fresh = audio_synth::SynthesizeAll();
  for (int i = 0; i < audio_synth::kThemeCount; ++i) {
    EXPECT_EQ(first.themes[static_cast<std::size_t>(i)]->floatData(), fresh.themes[static_cast<std::size_t>(i)]->floatData());
  }
  EXPECT_EQ(first.effect(Effect::MoneyGetSound)->floatData(), fresh.effect(Effect::MoneyGetSound)->floatData());
}

}  // namespace
