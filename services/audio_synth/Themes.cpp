/*
 * Composes the looping background themes as lists of notes and has them rendered to samples. Each
 * score function fills a Score with tempo, voices, notes and echo settings; RenderTheme passes it
 * to RenderLoop, which calls the instrument functions here for each distinct note and folds tails
 * past the end back to the start. A note refers to its instrument by index, so the enum in each
 * score function must list the instruments in the same order as its voices. Times in the scores
 * are in beats, while the instruments receive seconds.
 */
#include "services/audio_synth/Themes.h"

#include <array>
#include <initializer_list>

#include "services/audio_synth/Dsp.h"
#include "services/audio_synth/Score.h"

namespace audio_synth {

namespace {

using dsp::Partial;
using dsp::Tone;

// Unlike a fixed-length tone, this one lasts beyond its gate: tail is the room, in seconds, that
// the release has to die away. The instruments choose it as several release time constants; a
// shorter tail would leave more sound for the closing ramp to cut off.
Tone MakeTone(int midi, float gate, float tail, std::initializer_list<Partial> partials) {
  Tone tone;
  tone.freq = dsp::MidiHz(midi);
  tone.gate = gate;
  tone.length = gate + tail;
  tone.partialCount = 0;
  for (const Partial& p : partials) {
    if (tone.partialCount == static_cast<int>(tone.partials.size())) break;
    tone.partials[static_cast<std::size_t>(tone.partialCount++)] = p;
  }
  return tone;
}

// Instruments: each takes a MIDI note and how long it is held.

std::vector<float> ElectricPiano(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.6f, {{1.0f, 1.0f, 1.2f}, {2.0f, 0.3f, 0.5f}, {3.0f, 0.1f, 0.3f}, {4.0f, 0.04f, 0.2f}});
  t.attack = 0.004f;
  // The 0.6 s tail is five times this release, which leaves under 1 percent of the level at the
  // end.
  t.release = 0.12f;
  return dsp::Render(t);
}

// Two slightly detuned copies beat against each other, which keeps a held chord alive.
std::vector<float> WarmPad(int midi, float gate) {
  // At C4 the lower pair beats about 0.8 times a second and the upper pair about once, so the two
  // swells drift against each other instead of pulsing together. Decay 0 keeps the partials level
  // for as long as the note is held.
  Tone t = MakeTone(midi, gate, 1.2f, {{1.0f, 1.0f, 0.0f}, {1.003f, 0.8f, 0.0f}, {2.0f, 0.18f, 0.0f}, {2.004f, 0.12f, 0.0f}});
  t.attack = 0.35f;
  t.release = 0.35f;
  return dsp::Render(t);
}

std::vector<float> RoundBass(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.4f, {{1.0f, 1.0f, 0.8f}, {2.0f, 0.35f, 0.3f}, {3.0f, 0.1f, 0.2f}});
  t.attack = 0.006f;
  t.release = 0.08f;
  return dsp::Render(t);
}

std::vector<float> GlassBell(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.8f, {{1.0f, 1.0f, 0.9f}, {2.0f, 0.2f, 0.5f}, {3.0f, 0.07f, 0.3f}, {4.2f, 0.03f, 0.15f}});
  t.attack = 0.004f;
  t.release = 0.2f;
  return dsp::Render(t);
}

std::vector<float> Marimba(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.6f, {{1.0f, 1.0f, 0.4f}, {4.0f, 0.22f, 0.07f}, {9.2f, 0.05f, 0.02f}});
  t.attack = 0.002f;
  t.release = 0.1f;
  return dsp::Render(t);
}

std::vector<float> Flute(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.5f, {{1.0f, 1.0f, 0.0f}, {2.0f, 0.12f, 0.0f}, {3.0f, 0.04f, 0.0f}});
  t.attack = 0.06f;
  t.release = 0.1f;
  t.vibratoHz = 5.0f;
  // At A4 this moves the pitch by about 1.8 Hz to either side, five times a second.
  t.vibratoDepth = 0.004f;
  return dsp::Render(t);
}

// The drums ignore pitch and gate, so each hit of a drum sounds alike. Scores give them MIDI note
// 0 and one fixed length per drum, which lets RenderLoop render each drum once.
std::vector<float> Shaker(int, float) {
  return dsp::Render(dsp::Noise{.attack = 0.004f, .decay = 0.025f, .length = 0.08f, .lowpassHz = 11000.0f, .highpassHz = 5000.0f, .seed = 21});
}

std::vector<float> Kick(int, float) {
  Tone t = MakeTone(0, 0.3f, 0.05f, {{1.0f, 1.0f, 0.16f}, {2.0f, 0.1f, 0.03f}});
  // Replaces the frequency MakeTone derived from the dummy note 0. The pitch then drops quickly
  // toward 45 Hz, which gives the thump.
  t.freq = 150.0f;
  t.endFreq = 45.0f;
  t.glide = 0.03f;
  t.attack = 0.001f;
  std::vector<float> out = dsp::Render(t);
  // The 15 ms noise burst adds the beater's tick. It is mixed into the tone because the buffer
  // keeps the length of its first layer, and the tone is the longer one.
  dsp::MixInto(out, dsp::Render(dsp::Noise{.attack = 0.0005f, .decay = 0.004f, .length = 0.015f, .lowpassHz = 4000.0f, .seed = 2}), 0, 0.4f, false);
  return out;
}

std::vector<float> Clap(int, float) {
  std::vector<float> out = dsp::Render(dsp::Noise{.attack = 0.001f, .decay = 0.06f, .length = 0.22f, .lowpassHz = 3500.0f, .highpassHz = 900.0f, .seed = 9});
  // Here the noise is the longer layer at 0.22 s, so it forms the buffer and this 0.1 s tone is
  // mixed into it.
  Tone body = MakeTone(0, 0.08f, 0.02f, {{1.0f, 1.0f, 0.04f}});
  body.freq = 200.0f;
  body.attack = 0.001f;
  dsp::MixInto(out, dsp::Render(body), 0, 0.3f, false);
  return out;
}

std::vector<float> Hat(int, float) {
  return dsp::Render(dsp::Noise{.attack = 0.0005f, .decay = 0.018f, .length = 0.06f, .lowpassHz = 14000.0f, .highpassHz = 7000.0f, .seed = 17});
}

std::vector<float> PunchBass(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.15f, {{1.0f, 1.0f, 0.3f}, {2.0f, 0.5f, 0.15f}, {3.0f, 0.25f, 0.1f}});
  t.attack = 0.003f;
  // The short release and tail keep successive notes apart: at 140 BPM the bass plays every half
  // beat, about 0.21 s.
  t.release = 0.03f;
  return dsp::Render(t);
}

std::vector<float> BrightPluck(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.3f, {{1.0f, 1.0f, 0.18f}, {2.0f, 0.4f, 0.1f}, {3.0f, 0.2f, 0.06f}, {4.0f, 0.08f, 0.04f}});
  t.attack = 0.002f;
  t.release = 0.05f;
  return dsp::Render(t);
}

// Odd partials: a soft square lead.
std::vector<float> SquareLead(int midi, float gate) {
  Tone t = MakeTone(midi, gate, 0.3f, {{1.0f, 1.0f, 0.5f}, {3.0f, 0.28f, 0.25f}, {5.0f, 0.1f, 0.15f}, {7.0f, 0.04f, 0.1f}});
  t.attack = 0.005f;
  t.release = 0.06f;
  return dsp::Render(t);
}

// The harmony of one bar as MIDI notes: the bass root, three pad notes sounded together, and the
// tones that the arpeggio picks by index.
struct Chord {
  int bass;
  std::array<int, 3> pad;
  std::array<int, 6> arp;
};

// Each triple is start beat, length in beats and MIDI note. Small whole numbers are exact in a
// float, so the cast back to int loses nothing.
void AddMelody(Score& score, int instrument, float velocity, std::initializer_list<std::array<float, 3>> notes) {
  for (const auto& n : notes) score.notes.push_back({n[0], n[1], static_cast<int>(n[2]), velocity, instrument});
}

// Calm, C major, 80 BPM: electric-piano arpeggios under a glass-bell tune.
Score MainThemeScore() {
  enum { kPiano, kPad, kBass, kBell, kShaker };
  Score s;
  s.bpm = 80.0f;
  s.beats = 16;
  s.voices = {{ElectricPiano, 0.35f}, {WarmPad, 0.0f}, {RoundBass, 0.0f}, {GlassBell, 0.6f}, {Shaker, 0.0f}};
  const Chord chords[] = {{48, {60, 64, 67}, {60, 64, 67, 72, 76, 79}},
                          {45, {57, 60, 64}, {57, 60, 64, 69, 72, 76}},
                          {41, {53, 57, 60}, {53, 57, 60, 65, 69, 72}},
                          {43, {55, 59, 62}, {55, 59, 62, 67, 71, 74}}};
  // Indexes into Chord::arp, one per half beat. In the first bar it plays 60, 67, 72, 76, 79, 76,
  // 72, 67, a rise and fall that skips the second tone.
  const int arp[] = {0, 2, 3, 4, 5, 4, 3, 2};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const float at = 4.0f * static_cast<float>(bar);
    for (int e = 0; e < 8; ++e) {
      // Each note is held for 0.9 beat but the next comes after 0.5, so neighbours ring together.
      // Notes on the beat are louder than those between.
      s.notes.push_back({at + 0.5f * static_cast<float>(e), 0.9f, c.arp[static_cast<std::size_t>(arp[e])], e % 2 ? 0.26f : 0.34f, kPiano});
      if (e % 2) s.notes.push_back({at + 0.5f * static_cast<float>(e), 0.25f, 0, 0.05f, kShaker});
    }
    // The pads let go 0.2 beat before the bar ends, and their long tails carry over into the next
    // chord.
    for (int p : c.pad) s.notes.push_back({at, 3.8f, p, 0.16f, kPad});
    s.notes.push_back({at, 1.8f, c.bass, 0.5f, kBass});
    // Seven semitones above the root is the fifth: 48 is followed by 55 in the first bar.
    s.notes.push_back({at + 2.0f, 1.8f, c.bass + 7, 0.42f, kBass});
  }
  AddMelody(s, kBell, 0.42f,
            {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 79},
             {4, 2, 76}, {6, 1, 72}, {7, 1, 74},
             {8, 1.5f, 72}, {9.5f, 0.5f, 69}, {10, 1, 72}, {11, 1, 77},
             {12, 1, 76}, {13, 1, 74}, {14, 1, 71}, {15, 1, 74}});
  // Three quarters of a beat puts each echo between the half-beat arpeggio notes instead of on top
  // of them.
  s.echoBeats = 0.75f;
  s.echoFeedback = 0.3f;
  s.echoLevel = 0.5f;
  s.peak = 0.45f;
  return s;
}

// Calm, F major, 72 BPM: marimba patterns and a breathy flute.
Score MainTheme02Score() {
  enum { kMarimba, kPad, kBass, kFlute, kShaker };
  Score s;
  s.bpm = 72.0f;
  s.beats = 16;
  s.voices = {{Marimba, 0.3f}, {WarmPad, 0.0f}, {RoundBass, 0.0f}, {Flute, 0.4f}, {Shaker, 0.0f}};
  const Chord chords[] = {{41, {57, 60, 65}, {60, 65, 69, 72, 77, 81}},
                          {38, {57, 62, 65}, {57, 62, 65, 69, 74, 77}},
                          {46, {58, 62, 65}, {58, 62, 65, 70, 74, 77}},
                          {48, {55, 60, 64}, {55, 60, 64, 67, 72, 76}}};
  // Zigzags through all six tones: the first bar plays 60, 69, 77, 69, 65, 72, 81, 72.
  const int pattern[] = {0, 2, 4, 2, 1, 3, 5, 3};
  const float shake[] = {0.04f, 0.018f, 0.03f, 0.018f};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const float at = 4.0f * static_cast<float>(bar);
    for (int e = 0; e < 8; ++e) {
      s.notes.push_back({at + 0.5f * static_cast<float>(e), 0.45f, c.arp[static_cast<std::size_t>(pattern[e])], e % 2 ? 0.28f : 0.36f, kMarimba});
    }
    // Four shakes to a beat, the first strongest and the third next. Velocity is applied while
    // mixing, so all 64 hits share one rendering.
    for (int q = 0; q < 16; ++q) s.notes.push_back({at + 0.25f * static_cast<float>(q), 0.2f, 0, shake[q % 4], kShaker});
    for (int p : c.pad) s.notes.push_back({at, 3.8f, p, 0.14f, kPad});
    s.notes.push_back({at, 1.4f, c.bass, 0.5f, kBass});
    s.notes.push_back({at + 1.5f, 0.5f, c.bass, 0.35f, kBass});
    s.notes.push_back({at + 2.0f, 1.8f, c.bass + 7, 0.42f, kBass});
  }
  AddMelody(s, kFlute, 0.32f,
            {{0, 2, 69}, {2, 1, 72}, {3, 1, 69},
             {4, 1, 65}, {5, 1, 69}, {6, 2, 74},
             {8, 1.5f, 74}, {9.5f, 0.5f, 72}, {10, 1, 70}, {11, 1, 74},
             {12, 3, 72}, {15, 1, 67}});
  s.echoBeats = 1.0f;
  s.echoFeedback = 0.28f;
  s.echoLevel = 0.45f;
  s.peak = 0.45f;
  return s;
}

// Fast, A minor, 140 BPM: four on the floor, sixteenth arpeggios and a square lead.
Score BoostThemeScore() {
  enum { kKick, kClap, kHat, kBass, kArp, kLead, kPad };
  Score s;
  s.bpm = 140.0f;
  s.beats = 32;
  s.voices = {{Kick, 0.0f},        {Clap, 0.1f},       {Hat, 0.0f}, {PunchBass, 0.0f},
              {BrightPluck, 0.25f}, {SquareLead, 0.3f}, {WarmPad, 0.0f}};
  // Am F C G Am F C E, with the arpeggio tones in the first four slots.
  const Chord chords[] = {{45, {57, 60, 64}, {69, 72, 76, 81, 0, 0}}, {41, {57, 60, 65}, {69, 72, 77, 81, 0, 0}},
                          {48, {55, 60, 64}, {67, 72, 76, 79, 0, 0}}, {43, {55, 59, 62}, {67, 71, 74, 79, 0, 0}},
                          {45, {57, 60, 64}, {69, 72, 76, 81, 0, 0}}, {41, {57, 60, 65}, {69, 72, 77, 81, 0, 0}},
                          {48, {55, 60, 64}, {67, 72, 76, 79, 0, 0}}, {40, {56, 59, 64}, {68, 71, 76, 80, 0, 0}}};
  // Stays within 0 to 3, because the last two arp slots of these chords are zero fillers and would
  // play as MIDI note 0.
  const int arp[] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar];
    const float at = 4.0f * static_cast<float>(bar);
    // For each beat: a kick on it, a clap on the second and fourth of the bar, and a strong hat
    // halfway with faint ones on either side. The bass alternates between the root and the octave
    // above.
    for (int b = 0; b < 4; ++b) {
      const float beat = at + static_cast<float>(b);
      s.notes.push_back({beat, 0.5f, 0, 0.9f, kKick});
      if (b % 2) s.notes.push_back({beat, 0.5f, 0, 0.45f, kClap});
      s.notes.push_back({beat + 0.5f, 0.25f, 0, 0.3f, kHat});
      s.notes.push_back({beat + 0.25f, 0.25f, 0, 0.1f, kHat});
      s.notes.push_back({beat + 0.75f, 0.25f, 0, 0.1f, kHat});
      s.notes.push_back({beat, 0.4f, c.bass, 0.5f, kBass});
      s.notes.push_back({beat + 0.5f, 0.4f, c.bass + 12, 0.4f, kBass});
    }
    for (int q = 0; q < 16; ++q) {
      s.notes.push_back({at + 0.25f * static_cast<float>(q), 0.22f, c.arp[static_cast<std::size_t>(arp[q % 8])], q % 4 ? 0.16f : 0.22f, kArp});
    }
    for (int p : c.pad) s.notes.push_back({at, 3.8f, p, 0.08f, kPad});
  }
  const std::initializer_list<std::array<float, 3>> riff = {
      {0, 0.5f, 81}, {0.5f, 0.5f, 84}, {1, 0.5f, 88}, {1.5f, 1, 86}, {2.5f, 0.5f, 84}, {3, 1, 81},
      {4, 0.5f, 77}, {4.5f, 0.5f, 81}, {5, 0.5f, 84}, {5.5f, 1, 81}, {6.5f, 0.5f, 79}, {7, 1, 77},
      {8, 0.5f, 76}, {8.5f, 0.5f, 79}, {9, 0.5f, 84}, {9.5f, 1, 88}, {10.5f, 0.5f, 86}, {11, 1, 84}};
  // The riff fills the first twelve beats of each sixteen-beat half. Notes may be added out of
  // time order, since RenderLoop places each by its beat.
  for (float half : {0.0f, 16.0f}) {
    for (const auto& n : riff) s.notes.push_back({half + n[0], n[1], static_cast<int>(n[2]), 0.38f, kLead});
  }
  // The four beats left in each half get their own endings: the first fits the G chord, while the
  // second leans on note 80, the major third of the closing E chord, which leads back to A minor
  // at the loop.
  AddMelody(s, kLead, 0.38f,
            {{12, 0.5f, 86}, {12.5f, 0.5f, 83}, {13, 0.5f, 79}, {13.5f, 1, 83}, {14.5f, 0.5f, 81}, {15, 1, 79},
             {28, 0.5f, 88}, {28.5f, 0.5f, 86}, {29, 0.5f, 83}, {29.5f, 1, 80}, {30.5f, 0.5f, 83}, {31, 1, 76}});
  s.echoBeats = 0.75f;
  s.echoFeedback = 0.25f;
  s.echoLevel = 0.4f;
  s.peak = 0.5f;
  return s;
}

}  // namespace

// Builds the score and renders it anew on each call; nothing is cached here. A value outside the
// enumeration gives an empty buffer.
std::vector<float> RenderTheme(Theme theme) {
  switch (theme) {
    case Theme::MainTheme: return RenderLoop(MainThemeScore());
    case Theme::BoostTheme: return RenderLoop(BoostThemeScore());
    case Theme::MainTheme_02: return RenderLoop(MainTheme02Score());
  }
  return {};
}

// Builds the score for its tempo and beat count but renders no audio, so the length follows any
// edit to the score. The main theme gives 16 * 60 / 80 = 12 s, the same formula RenderLoop uses to
// size its buffer.
double ThemeSeconds(Theme theme) {
  auto seconds = [](const Score& score) { return score.beats * 60.0 / score.bpm; };
  switch (theme) {
    case Theme::MainTheme: return seconds(MainThemeScore());
    case Theme::BoostTheme: return seconds(BoostThemeScore());
    case Theme::MainTheme_02: return seconds(MainTheme02Score());
  }
  return 0.0;
}

}  // namespace audio_synth
