#pragma once
#include <functional>
#include <vector>

#include "services/audio_synth/Dsp.h"

namespace audio_synth {

// One note of a looping piece. Beats count from the start of the loop.
struct Note {
  float beat = 0.0f;
  float beats = 1.0f;  // how long it is held
  int midi = 60;
  float velocity = 0.5f;
  int instrument = 0;
};

// Renders one note of an instrument, gate in seconds; pure, so equal notes are rendered once.
using Instrument = std::function<std::vector<float>(int midi, float gateSeconds)>;

struct Voice {
  Instrument render;
  float echoSend = 0.0f;  // share of this voice that feeds the echo
};

// A piece that loops: notes running past the end come back in at the beginning, and the echo is
// taken round the loop, so the last sample leads into the first as any two neighbours do.
struct Score {
  float bpm = 100.0f;
  int beats = 16;
  std::vector<Voice> voices;
  std::vector<Note> notes;
  float echoBeats = 0.75f;
  float echoFeedback = 0.3f;
  float echoLevel = 0.5f;
  float peak = 0.45f;
};

std::vector<float> RenderLoop(const Score& score);

}  // namespace audio_synth
