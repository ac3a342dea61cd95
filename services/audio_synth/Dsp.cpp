/*
 * Renders tones and filtered noise into float buffers and offers in-place tools to mix, level,
 * fade and echo them. A tone of steady pitch sums its partials with rotating phasors, while one
 * with a glide or vibrato reads a sine table; both then pass through the same envelope, as noise
 * does. Partials add up without limiting, so a caller that needs a certain level calls Normalize
 * after mixing.
 */
#include "services/audio_synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace audio_synth::dsp {

namespace {

// The top 12 bits of a phase pick one of 4096 table entries and the low 20 bits are the fraction
// between two of them.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
constexpr double kPhaseUnit = 4294967296.0;  // one turn of a 32-bit phase
constexpr double kTailRamp = 0.003;

// One entry more than a full turn, so Sine can read i + 1 at the last index, 4095, without
// wrapping.
struct SineTable {
  std::array<float, kTableSize + 1> values;
  SineTable() {
    for (int i = 0; i <= kTableSize; ++i) values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
  }
};
const SineTable& Table() {
  static const SineTable table;
  return table;
}

// Linear interpolation between neighbouring entries: phase 0x40000000, a quarter turn, gives index
// 1024 and fraction 0, so 1.
inline float Sine(const float* table, std::uint32_t phase) {
  const std::uint32_t i = phase >> kFracBits;
  const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// At a rate of 44100, 441 Hz is a hundredth of a turn per sample, about 42949673 units.
inline double PhaseStep(double hz) { return hz / kRate * kPhaseUnit; }

// Per-sample factor for a fall to 1/e in `seconds` (0: hold).
inline float DecayFactor(float seconds) {
  return seconds > 0.0f ? static_cast<float>(std::exp(-1.0 / (seconds * kRate))) : 1.0f;
}

// Four samples side by side; arithmetic on it works on every lane at once.
using Lanes = float __attribute__((vector_size(16)));
// Must match the vector size above: 16 bytes hold four floats.
constexpr std::size_t kLanes = 4;

// Copying bytes allows any alignment, which is needed because a span may start at any sample.
Lanes LoadLanes(const float* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void StoreLanes(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// Multiplies `pcm` by level, level * factor, level * factor^2, ... Running levels for neighbouring
// samples side by side keep the loop free of a sample-to-sample dependency.
void ScaleByDecay(std::span<float> pcm, float level, float factor) {
  Lanes lane;
  for (std::size_t j = 0; j < kLanes; ++j) lane[j] = level * std::pow(factor, static_cast<float>(j));
  // Each lane moves on by four samples at a time: with level 1 and factor 0.5 the lanes start at
  // 1, 0.5, 0.25, 0.125 and the stride is 0.0625.
  const float stride = std::pow(factor, static_cast<float>(kLanes));
  std::size_t n = 0;
  for (; n + kLanes <= pcm.size(); n += kLanes) {
    StoreLanes(pcm.data() + n, LoadLanes(pcm.data() + n) * lane);
    lane *= stride;
  }
  // The lanes already hold the levels of the next samples, so the up to three left over continue
  // the same fall.
  for (std::size_t j = 0; n < pcm.size(); ++n, ++j) pcm[n] *= lane[j];
}

// Attack ramp, release after the gate and the closing ramp, common to tones and noise.
void ApplyEnvelope(std::span<float> pcm, float attack, float gate, float release) {
  const std::size_t length = pcm.size();
  // At least one, which avoids dividing by zero; even with no attack the first sample becomes 0.
  const std::size_t rise = std::max<std::size_t>(1, Samples(attack));
  for (std::size_t n = 0; n < std::min(rise, length); ++n) pcm[n] *= static_cast<float>(n) / static_cast<float>(rise);
  const std::size_t held = Samples(gate);
  if (held < length) {
    // The floor matters because DecayFactor(0) means hold, and the sound would then not fall after
    // the gate.
    const float factor = DecayFactor(std::max(release, 0.0005f));
    ScaleByDecay(pcm.subspan(held), factor, factor);
  }
  const std::size_t ramp = Samples(kTailRamp);
  const std::size_t rampStart = length > ramp ? length - ramp : 0;
  // Makes the ramp run from exactly 1 to 0: with 1000 samples and a ramp of 132 it starts at 868,
  // the span is 131 and sample 999 gets 0.
  const auto span = static_cast<float>(std::max<std::size_t>(1, length - 1 - rampStart));
  for (std::size_t n = rampStart; n < length; ++n) pcm[n] *= static_cast<float>(length - 1 - n) / span;
}

// A partial of steady pitch, added into `out` as a damped phasor: each step turns it by the partial's
// phase increment and shrinks it by its decay. Two sets of phasors for neighbouring samples advance
// together, so the loop runs on whole lanes and the two sets hide each other's latency.
void AddSteadyPartial(std::span<float> out, double hz, float amp, float fall) {
  constexpr std::size_t kBlock = 2 * kLanes;
  const double turn = 2.0 * std::numbers::pi * hz / kRate;
  std::array<Lanes, 2> re;
  std::array<Lanes, 2> im;
  for (std::size_t j = 0; j < kBlock; ++j) {
    const double magnitude = amp * std::pow(static_cast<double>(fall), static_cast<double>(j));
    // The imaginary part is the output, a sine that starts at 0; the real part is kept only to
    // turn the phasor.
    re[j / kLanes][j % kLanes] = static_cast<float>(magnitude * std::cos(turn * static_cast<double>(j)));
    im[j / kLanes][j % kLanes] = static_cast<float>(magnitude * std::sin(turn * static_cast<double>(j)));
  }
  const double strideFall = std::pow(static_cast<double>(fall), static_cast<double>(kBlock));
  // One complex factor turns and shrinks a phasor by eight samples, the distance between its
  // successive uses.
  const auto wr = static_cast<float>(strideFall * std::cos(turn * kBlock));
  const auto wi = static_cast<float>(strideFall * std::sin(turn * kBlock));
  float* dst = out.data();
  std::size_t n = 0;
  for (; n + kBlock <= out.size(); n += kBlock) {
    for (std::size_t h = 0; h < 2; ++h) {
      StoreLanes(dst + n + h * kLanes, LoadLanes(dst + n + h * kLanes) + im[h]);
      // Held aside because the new imaginary part still needs the old real part.
      const Lanes r = re[h] * wr - im[h] * wi;
      im[h] = re[h] * wi + im[h] * wr;
      re[h] = r;
    }
  }
  for (std::size_t j = 0; n < out.size(); ++n, ++j) dst[n] += im[j / kLanes][j % kLanes];
}

// Partials under a moving pitch (glide or vibrato) from the sine table, retuned every 16 samples.
void AddMovingPartials(std::span<float> out, const Tone& tone, int count) {
  const float* table = Table().values.data();
  // Room for six partials, so count must not exceed that.
  std::array<std::uint32_t, 6> phase{};
  std::array<double, 6> ratio{};
  std::array<float, 6> amp{};
  std::array<float, 6> fall{};
  for (int k = 0; k < count; ++k) {
    ratio[k] = tone.partials[k].ratio;
    amp[k] = tone.partials[k].amp;
    fall[k] = DecayFactor(tone.partials[k].decay);
  }
  double freq = tone.freq;
  const double target = tone.endFreq > 0.0f ? tone.endFreq : tone.freq;
  // The share of the remaining distance covered every 16 samples. A glide of 0.05 s gives about
  // 0.7 %, so the pitch nears its target ever more slowly; a glide of 0 holds the starting pitch.
  const double glide = 1.0 - std::pow(static_cast<double>(DecayFactor(tone.glide)), 16.0);
  const bool gliding = tone.endFreq > 0.0f;
  const bool vibrato = tone.vibratoDepth > 0.0f;
  std::uint32_t vibratoPhase = 0;
  const auto vibratoStep = static_cast<std::uint32_t>(PhaseStep(tone.vibratoHz));
  std::array<std::uint32_t, 6> step{};
  for (std::size_t n = 0; n < out.size(); ++n) {
    if ((n & 15u) == 0) {
      if (gliding) freq += (target - freq) * glide;
      double hz = freq;
      if (vibrato) {
        // Depth is a fraction of the pitch: 0.01 at 440 Hz swings by 4.4 Hz either way.
        hz *= 1.0 + tone.vibratoDepth * Sine(table, vibratoPhase);
        // Advances by 16 steps because it is updated once per 16 samples; unsigned overflow is
        // simply the next turn.
        vibratoPhase += vibratoStep * 16u;
      }
      for (int k = 0; k < count; ++k) {
        // Partials above the audible band alias; leave them out.
        step[k] = hz * ratio[k] < kRate * 0.45 ? static_cast<std::uint32_t>(PhaseStep(hz * ratio[k])) : 0u;
      }
    }
    float s = 0.0f;
    for (int k = 0; k < count; ++k) {
      s += Sine(table, phase[k]) * amp[k];
      phase[k] += step[k];
      amp[k] *= fall[k];
    }
    out[n] += s;
  }
}

}  // namespace

// Equal temperament around note 69 at 440 Hz: 81 gives 880 Hz and 60 about 261.6 Hz.
float MidiHz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

std::vector<float> Render(const Tone& tone) {
  std::vector<float> out(Samples(tone.length));
  // A count of 0 still renders the first partial.
  const int count = std::clamp(tone.partialCount, 1, static_cast<int>(tone.partials.size()));
  if (tone.endFreq > 0.0f || tone.vibratoDepth > 0.0f) {
    AddMovingPartials(out, tone, count);
  } else {
    for (int k = 0; k < count; ++k) {
      const Partial& p = tone.partials[static_cast<std::size_t>(k)];
      const double hz = static_cast<double>(tone.freq) * p.ratio;
      // The limit is 19845 Hz at a rate of 44100: a 7000 Hz tone keeps a partial of ratio 2 but
      // drops one of ratio 3.
      if (hz < kRate * 0.45) AddSteadyPartial(out, hz, p.amp, DecayFactor(p.decay));
    }
  }
  ApplyEnvelope(out, tone.attack, tone.gate, tone.release);
  return out;
}

std::vector<float> Render(const Noise& noise) {
  const std::size_t length = Samples(noise.length);
  std::vector<float> out(length);
  // One-pole filter coefficient for a cutoff: 1000 Hz gives about 0.133, and higher cutoffs come
  // closer to 1.
  auto coefficient = [](float hz) {
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * std::max(hz, 1.0f) / kRate));
  };
  const float lowStart = coefficient(noise.lowpassHz);
  const float lowEnd = noise.lowpassEndHz > 0.0f ? coefficient(noise.lowpassEndHz) : lowStart;
  const float high = noise.highpassHz > 0.0f ? coefficient(noise.highpassHz) : 0.0f;
  const float fall = DecayFactor(noise.decay);
  // The shift-and-xor generator would stay at 0 forever, so seed 0 gives the same noise as seed 1.
  // Equal settings always repeat the same samples.
  std::uint32_t state = noise.seed ? noise.seed : 1u;
  float low = 0.0f;
  float highState = 0.0f;
  float amp = 1.0f;
  for (std::size_t n = 0; n < length; ++n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
    const float t = length > 1 ? static_cast<float>(n) / static_cast<float>(length - 1) : 0.0f;
    // The sweep is linear in the coefficient, not in Hz.
    low += (white - low) * (lowStart + (lowEnd - lowStart) * t);
    float s = low;
    if (high > 0.0f) {
      // Tracks the low part of the signal, which is then subtracted to leave the highs.
      highState += (s - highState) * high;
      s -= highState;
    }
    out[n] = s * amp;
    amp *= fall;
  }
  // The gate spans the whole length, so no release applies, only the attack and the closing ramp.
  ApplyEnvelope(out, noise.attack, noise.length, 0.0f);
  return out;
}

void MixInto(std::span<float> out, std::span<const float> source, std::size_t start, float gain, bool wrap) {
  // Also keeps the remainder below from dividing by zero.
  if (out.empty()) return;
  std::size_t at = wrap ? start % out.size() : start;
  std::size_t done = 0;
  while (done < source.size() && at < out.size()) {
    // Mixes up to the end of the buffer, then wraps: 5 samples at 8 in a buffer of 10 land on 8,
    // 9, 0, 1 and 2. Without wrap the last three are dropped.
    const std::size_t run = std::min(source.size() - done, out.size() - at);
    float* dst = out.data() + at;
    const float* src = source.data() + done;
    for (std::size_t i = 0; i < run; ++i) dst[i] += src[i] * gain;
    done += run;
    at += run;
    if (!wrap) break;
    at = 0;
  }
}

float Peak(std::span<const float> pcm) {
  float peak = 0.0f;
  for (float s : pcm) peak = std::max(peak, std::abs(s));
  return peak;
}

void Normalize(std::span<float> pcm, float peak) {
  const float current = Peak(pcm);
  // Silence has no level to scale from and stays as it is.
  if (current <= 0.0f) return;
  const float scale = peak / current;
  for (float& s : pcm) s *= scale;
}

void FadeEdges(std::span<float> pcm, double inSeconds, double outSeconds) {
  // Each fade is cut to the buffer's length; where the two overlap, both factors apply.
  const std::size_t in = std::min(Samples(inSeconds), pcm.size());
  for (std::size_t i = 0; i < in; ++i) pcm[i] *= static_cast<float>(i) / static_cast<float>(in);
  const std::size_t out = std::min(Samples(outSeconds), pcm.size());
  for (std::size_t i = 0; i < out; ++i) pcm[pcm.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<float> LoopedEcho(std::span<const float> send, std::size_t delay, float feedback) {
  const std::size_t n = send.size();
  std::vector<float> y(send.begin(), send.end());
  if (n == 0 || delay == 0) return y;
  // A delay longer than the loop folds back: 5 on a loop of 4 acts as 1.
  const std::size_t d = delay % n;
  // The second pass feeds echoes from the loop's end into its start. With send 1, 0, 0, 0, delay 1
  // and feedback 0.5, the first pass ends at 0.125, so the second makes the first sample 1.0625,
  // of which 0.0625 is echo.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) y[i] = send[i] + feedback * y[i >= d ? i - d : i + n - d];
  }
  for (std::size_t i = 0; i < n; ++i) y[i] -= send[i];  // the echoes only
  return y;
}

}  // namespace audio_synth::dsp
