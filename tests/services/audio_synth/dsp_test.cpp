#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "services/audio_synth/Dsp.h"

namespace {

namespace dsp = audio_synth::dsp;

struct PartialCase {
  float hz;
  float ratio;
  float decay;  // 0 holds
};

// A steady tone matches the sine it stands for over seconds: pitch and level do not drift, and a
// decaying partial falls to 1/e after its decay time.
TEST(Dsp, SteadyPartialsFollowTheExactSine) {
  const PartialCase cases[] = {{440.0f, 1.0f, 0.0f}, {110.0f, 3.0f, 0.0f}, {1000.0f, 1.0f, 0.8f}, {61.7f, 2.76f, 2.5f}};
  for (const PartialCase& c : cases) {
    SCOPED_TRACE(c.hz * c.ratio);
    dsp::Tone tone;
    tone.freq = c.hz;
    tone.length = 4.0f;
    tone.gate = 4.0f;
    tone.attack = 0.0001f;
    tone.partialCount = 1;
    tone.partials[0] = {c.ratio, 0.5f, c.decay};
    const std::vector<float> pcm = dsp::Render(tone);
    ASSERT_EQ(pcm.size(), dsp::Samples(4.0));
    const double w = 2.0 * std::numbers::pi * c.hz * c.ratio / dsp::kRate;
    double worst = 0.0;
    for (std::size_t n = 100; n + dsp::Samples(0.01) < pcm.size(); n += 37) {
      const double t = static_cast<double>(n) / dsp::kRate;
      const double level = c.decay > 0.0f ? std::exp(-t / c.decay) : 1.0;
      worst = std::max(worst, std::abs(pcm[n] - 0.5 * level * std::sin(w * static_cast<double>(n))));
    }
    EXPECT_LT(worst, 1e-3);  // some 60 dB below the tone: rounding in the running phasor, inaudible
  }
}

// Partials that would fold back below the band are left out rather than heard as a wrong pitch.
TEST(Dsp, PartialsAboveTheBandAreDropped) {
  dsp::Tone tone;
  tone.freq = 4000.0f;
  tone.length = 0.1f;
  tone.gate = 0.1f;
  tone.partialCount = 2;
  tone.partials[0] = {1.0f, 0.0f, 0.0f};
  tone.partials[1] = {6.0f, 1.0f, 0.0f};  // 24 kHz
  EXPECT_EQ(dsp::Peak(dsp::Render(tone)), 0.0f);
}

// What runs past the end of a looping buffer comes back in at its start; a one-shot drops it.
TEST(Dsp, MixIntoWrapsOnlyWhenLooping) {
  const std::vector<float> source{1.0f, 2.0f, 3.0f};
  std::vector<float> looped(4, 0.0f);
  dsp::MixInto(looped, source, 2, 2.0f, true);
  EXPECT_EQ(looped, (std::vector<float>{6.0f, 0.0f, 2.0f, 4.0f}));
  std::vector<float> once(4, 0.0f);
  dsp::MixInto(once, source, 2, 2.0f, false);
  EXPECT_EQ(once, (std::vector<float>{0.0f, 0.0f, 2.0f, 4.0f}));
}

// The echo of a loop is already in steady state at the start: an impulse near the end echoes at the
// beginning, with one echo per delay and the feedback's fall between them.
TEST(Dsp, LoopedEchoCarriesTheTailAcrossTheJoin) {
  std::vector<float> send(10, 0.0f);
  send[8] = 1.0f;
  const std::vector<float> echoes = dsp::LoopedEcho(send, 3, 0.5f);
  EXPECT_FLOAT_EQ(echoes[1], 0.5f);
  EXPECT_FLOAT_EQ(echoes[4], 0.25f);
  EXPECT_FLOAT_EQ(echoes[7], 0.125f);
  EXPECT_FLOAT_EQ(echoes[8], 0.0f);  // the dry impulse itself is not an echo
}

}  // namespace
