#include "services/audio_synth/Score.h"

#include <cmath>
#include <map>
#include <tuple>

namespace audio_synth {

std::vector<float> RenderLoop(const Score& score) {
  const double secondsPerBeat = 60.0 / score.bpm;
  const std::size_t length = dsp::Samples(score.beats * secondsPerBeat);
  std::vector<float> dry(length);
  std::vector<float> send(length);

  // Arpeggios and drums repeat the same few notes; each distinct one is rendered once.
  std::map<std::tuple<int, int, std::size_t>, std::vector<float>> rendered;
  for (const Note& note : score.notes) {
    const Voice& voice = score.voices.at(static_cast<std::size_t>(note.instrument));
    const std::size_t gate = dsp::Samples(note.beats * secondsPerBeat);
    auto key = std::make_tuple(note.instrument, note.midi, gate);
    auto it = rendered.find(key);
    if (it == rendered.end()) {
      const float gateSeconds = static_cast<float>(gate) / dsp::kRate;
      it = rendered.emplace(key, voice.render(note.midi, gateSeconds)).first;
    }
    const std::size_t start = dsp::Samples(note.beat * secondsPerBeat);
    dsp::MixInto(dry, it->second, start, note.velocity, true);
    if (voice.echoSend > 0.0f) dsp::MixInto(send, it->second, start, note.velocity * voice.echoSend, true);
  }

  const std::vector<float> echoes = dsp::LoopedEcho(send, dsp::Samples(score.echoBeats * secondsPerBeat), score.echoFeedback);
  for (std::size_t i = 0; i < length; ++i) dry[i] += echoes[i] * score.echoLevel;
  dsp::Normalize(dry, score.peak);
  return dry;
}

}  // namespace audio_synth
