#include "services/audio_synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio_synth::dsp {

namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
constexpr double kPhaseUnit = 4294967296.0;  // one turn of a 32-bit phase
constexpr double kTailRamp = 0.003;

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

inline float Sine(const float* table, std::uint32_t phase) {
  const std::uint32_t i = phase >> kFracBits;
  const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
  return table[i] + (table[i + 1] - table[i]) * frac;
}

inline double PhaseStep(double hz) { return hz / kRate * kPhaseUnit; }

// Per-sample factor for a fall to 1/e in `seconds` (0: hold).
inline float DecayFactor(float seconds) {
  return seconds > 0.0f ? static_cast<float>(std::exp(-1.0 / (seconds * kRate))) : 1.0f;
}

// Attack ramp, release after the gate and the closing ramp, common to tones and noise.
class Envelope {
 public:
  Envelope(float attack, float gate, float release, std::size_t length)
      : attack_(std::max<std::size_t>(1, Samples(attack))),
        gate_(Samples(gate)),
        releaseFactor_(DecayFactor(std::max(release, 0.0005f))),
        rampStart_(length > Samples(kTailRamp) ? length - Samples(kTailRamp) : 0),
        length_(length) {}

  float Next(std::size_t n) {
    float a = n < attack_ ? static_cast<float>(n) / static_cast<float>(attack_) : 1.0f;
    if (n >= gate_) released_ *= releaseFactor_;
    float tail = 1.0f;
    if (n >= rampStart_) tail = static_cast<float>(length_ - 1 - n) / static_cast<float>(std::max<std::size_t>(1, length_ - 1 - rampStart_));
    return a * released_ * tail;
  }

 private:
  std::size_t attack_;
  std::size_t gate_;
  float releaseFactor_;
  std::size_t rampStart_;
  std::size_t length_;
  float released_ = 1.0f;
};

}  // namespace

float MidiHz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

std::vector<float> Render(const Tone& tone) {
  const std::size_t length = Samples(tone.length);
  std::vector<float> out(length);
  const float* table = Table().values.data();
  const int count = std::clamp(tone.partialCount, 1, static_cast<int>(tone.partials.size()));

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
  const double glide = 1.0 - std::pow(static_cast<double>(DecayFactor(tone.glide)), 16.0);
  const bool gliding = tone.endFreq > 0.0f;
  const bool vibrato = tone.vibratoDepth > 0.0f;
  std::uint32_t vibratoPhase = 0;
  const auto vibratoStep = static_cast<std::uint32_t>(PhaseStep(tone.vibratoHz));
  std::array<std::uint32_t, 6> step{};
  auto setSteps = [&](double hz) {
    for (int k = 0; k < count; ++k) {
      // Partials above the audible band alias; leave them out.
      step[k] = hz * ratio[k] < kRate * 0.45 ? static_cast<std::uint32_t>(PhaseStep(hz * ratio[k])) : 0u;
    }
  };
  setSteps(freq);

  Envelope envelope(tone.attack, tone.gate, tone.release, length);
  for (std::size_t n = 0; n < length; ++n) {
    // Pitch moves slowly next to the sample rate; retuning every 16 samples is inaudible and cheap.
    if ((gliding || vibrato) && (n & 15u) == 0) {
      if (gliding) freq += (target - freq) * glide;
      double hz = freq;
      if (vibrato) {
        hz *= 1.0 + tone.vibratoDepth * Sine(table, vibratoPhase);
        vibratoPhase += vibratoStep * 16u;
      }
      setSteps(hz);
    }
    float s = 0.0f;
    for (int k = 0; k < count; ++k) {
      s += Sine(table, phase[k]) * amp[k];
      phase[k] += step[k];
      amp[k] *= fall[k];
    }
    out[n] = s * envelope.Next(n);
  }
  return out;
}

std::vector<float> Render(const Noise& noise) {
  const std::size_t length = Samples(noise.length);
  std::vector<float> out(length);
  auto coefficient = [](float hz) {
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * std::max(hz, 1.0f) / kRate));
  };
  const float lowStart = coefficient(noise.lowpassHz);
  const float lowEnd = noise.lowpassEndHz > 0.0f ? coefficient(noise.lowpassEndHz) : lowStart;
  const float high = noise.highpassHz > 0.0f ? coefficient(noise.highpassHz) : 0.0f;
  const float fall = DecayFactor(noise.decay);
  std::uint32_t state = noise.seed ? noise.seed : 1u;
  float low = 0.0f;
  float highState = 0.0f;
  float amp = 1.0f;
  Envelope envelope(noise.attack, noise.length, 0.05f, length);
  for (std::size_t n = 0; n < length; ++n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
    const float t = length > 1 ? static_cast<float>(n) / static_cast<float>(length - 1) : 0.0f;
    low += (white - low) * (lowStart + (lowEnd - lowStart) * t);
    float s = low;
    if (high > 0.0f) {
      highState += (s - highState) * high;
      s -= highState;
    }
    out[n] = s * amp * envelope.Next(n);
    amp *= fall;
  }
  return out;
}

void MixInto(std::span<float> out, std::span<const float> source, std::size_t start, float gain, bool wrap) {
  if (out.empty()) return;
  std::size_t at = wrap ? start % out.size() : start;
  std::size_t done = 0;
  while (done < source.size() && at < out.size()) {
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
  if (current <= 0.0f) return;
  const float scale = peak / current;
  for (float& s : pcm) s *= scale;
}

void FadeEdges(std::span<float> pcm, double inSeconds, double outSeconds) {
  const std::size_t in = std::min(Samples(inSeconds), pcm.size());
  for (std::size_t i = 0; i < in; ++i) pcm[i] *= static_cast<float>(i) / static_cast<float>(in);
  const std::size_t out = std::min(Samples(outSeconds), pcm.size());
  for (std::size_t i = 0; i < out; ++i) pcm[pcm.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<float> LoopedEcho(std::span<const float> send, std::size_t delay, float feedback) {
  const std::size_t n = send.size();
  std::vector<float> y(send.begin(), send.end());
  if (n == 0 || delay == 0) return y;
  const std::size_t d = delay % n;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) y[i] = send[i] + feedback * y[i >= d ? i - d : i + n - d];
  }
  for (std::size_t i = 0; i < n; ++i) y[i] -= send[i];  // the echoes only
  return y;
}

}  // namespace audio_synth::dsp
