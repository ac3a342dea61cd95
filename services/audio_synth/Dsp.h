#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Building blocks of the synthesized sounds: table oscillators, decaying partials, filtered noise.
namespace audio_synth::dsp {

inline constexpr int kRate = 44100;

inline std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

// Frequency of a MIDI note (69 is A4 = 440 Hz).
float MidiHz(int midi);

struct Partial {
  float ratio = 1.0f;  // of the tone's frequency
  float amp = 1.0f;
  float decay = 0.0f;  // seconds to fall to 1/e; 0 holds
};

// A pitched tone: up to six partials under one envelope. The envelope rises linearly over `attack`,
// holds (apart from each partial's own decay) until `gate`, then dies away with time constant
// `release`; the last few milliseconds always ramp to zero, so a tone never ends in a click.
struct Tone {
  float freq = 440.0f;
  float endFreq = 0.0f;  // 0: no glide; else the pitch glides toward it
  float glide = 0.05f;   // glide time constant, seconds
  float attack = 0.005f;
  float gate = 1.0f;
  float release = 0.05f;
  float length = 1.0f;  // seconds rendered
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
  int partialCount = 1;
  std::array<Partial, 6> partials{};
};

// Noise through a one-pole low-pass (its cut-off may sweep) and an optional high-pass.
struct Noise {
  float attack = 0.001f;
  float decay = 0.05f;  // 0 holds
  float length = 0.1f;
  float lowpassHz = 8000.0f;
  float lowpassEndHz = 0.0f;  // 0: no sweep
  float highpassHz = 0.0f;    // 0: none
  std::uint32_t seed = 1;
};

std::vector<float> Render(const Tone& tone);
std::vector<float> Render(const Noise& noise);

// Adds `source` times `gain` into `out` from `start`; `wrap` folds what runs past the end back to the
// beginning (loops), otherwise it is dropped.
void MixInto(std::span<float> out, std::span<const float> source, std::size_t start, float gain, bool wrap);

float Peak(std::span<const float> pcm);
// Scales so the highest magnitude is `peak`.
void Normalize(std::span<float> pcm, float peak);
// Short linear fades at both ends, for one-shot effects.
void FadeEdges(std::span<float> pcm, double inSeconds, double outSeconds);
// A feedback echo over a looping buffer, taken twice round so the join carries the tail of the end.
std::vector<float> LoopedEcho(std::span<const float> send, std::size_t delay, float feedback);

}  // namespace audio_synth::dsp
