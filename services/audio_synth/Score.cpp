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

  // Arpeggios and drums repeat the same few notes: each distinct one is rendered once, mixed in
  // wherever it occurs and let go before the next, so only one note's samples are held at a time.
  std::map<std::tuple<int, int, std::size_t>, std::vector<const Note*>> distinct;
  for (const Note& note : score.notes) {
    const std::size_t gate = dsp::Samples(note.beats * secondsPerBeat);
    distinct[std::make_tuple(note.instrument, note.midi, gate)].push_back(&note);
  }
  for (const auto& [key, notes] : distinct) {
    const auto [instrument, midi, gate] = key;
    const Voice& voice = score.voices.at(static_cast<std::size_t>(instrument));
    const std::vector<float> pcm = voice.render(midi, static_cast<float>(gate) / dsp::kRate);
    for (const Note* note : notes) {
      const std::size_t start = dsp::Samples(note->beat * secondsPerBeat);
      dsp::MixInto(dry, pcm, start, note->velocity, true);
      if (voice.echoSend > 0.0f) dsp::MixInto(send, pcm, start, note->velocity * voice.echoSend, true);
    }
  }

  const std::vector<float> echoes = dsp::LoopedEcho(send, dsp::Samples(score.echoBeats * secondsPerBeat), score.echoFeedback);
  for (std::size_t i = 0; i < length; ++i) dry[i] += echoes[i] * score.echoLevel;
  dsp::Normalize(dry, score.peak);
  return dry;
}

}  // namespace audio_synth
