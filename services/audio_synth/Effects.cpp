/*
 * Builds one-shot effects by layering short decaying tones and noise bursts. RenderEffect picks a
 * recipe; the recipe opens a Canvas as long as its entry in kSeconds, adds layers at offsets given
 * in seconds, then calls Finish to set the loudness and fade the edges. Layer gains matter
 * relative to one another, because the final scaling cancels their total. A layer that runs past
 * the canvas is cut, so a change to a note's start or length has to be checked against kSeconds.
 */
#include "services/audio_synth/Effects.h"

#include <initializer_list>

#include "services/audio_synth/Dsp.h"

namespace audio_synth {

namespace {

// How long each effect lasts, in the order of Effect: the one place its length is set, so a clip's
// length is known before it is made.
constexpr float kSeconds[kEffectCount] = {0.05f, 0.7f, 0.12f, 0.5f, 1.0f, 0.85f, 0.55f, 0.2f, 0.3f, 0.42f, 1.8f, 0.95f};

using dsp::Noise;
using dsp::Partial;
using dsp::Tone;

// With the gate as long as the tone, the release phase is not reached: the sound dies by its
// partials' own decays and the closing ramp. Recipes that want an earlier cut-off shorten gate
// afterwards and set release.
Tone MakeTone(float hz, float length, std::initializer_list<Partial> partials) {
  Tone tone;
  tone.freq = hz;
  tone.length = length;
  tone.gate = length;
  tone.partialCount = 0;
  for (const Partial& p : partials) {
    // Entries beyond the fixed array are ignored rather than written past its end.
    if (tone.partialCount == static_cast<int>(tone.partials.size())) break;
    tone.partials[static_cast<std::size_t>(tone.partialCount++)] = p;
  }
  return tone;
}

// A struck, slightly inharmonic bell: the chime of coins and sparkles.
Tone Bell(float hz, float length, float decay) {
  // Higher partials die sooner: with decay 0.12 the one at 5.4 times the pitch falls to 1/e in
  // 0.024 s, so the strike is bright and the ring that follows is nearly pure.
  return MakeTone(hz, length, {{1.0f, 1.0f, decay}, {2.0f, 0.25f, decay * 0.5f}, {2.76f, 0.18f, decay * 0.35f},
                               {5.4f, 0.06f, decay * 0.2f}});
}

// A soft electric-piano pluck.
Tone Pluck(float hz, float length, float decay) {
  return MakeTone(hz, length, {{1.0f, 1.0f, decay}, {2.0f, 0.35f, decay * 0.5f}, {3.0f, 0.12f, decay * 0.3f}});
}

struct Canvas {
  std::vector<float> pcm;
  explicit Canvas(float seconds) : pcm(dsp::Samples(seconds)) {}
  void Add(const Tone& tone, float at, float gain) { dsp::MixInto(pcm, dsp::Render(tone), dsp::Samples(at), gain, false); }
  void Add(const Noise& noise, float at, float gain) {
    dsp::MixInto(pcm, dsp::Render(noise), dsp::Samples(at), gain, false);
  }
  // Normalizing comes before fading, so the fades can only lower samples and the result stays
  // within peak. They cover 88 samples at the start and 441 at the end.
  std::vector<float> Finish(float peak) {
    dsp::Normalize(pcm, peak);
    dsp::FadeEdges(pcm, 0.002, 0.01);
    // A member is not moved implicitly on return, so the explicit move spares a copy. It takes the
    // samples out of the canvas, which makes this the last call on it.
    return std::move(pcm);
  }
};

std::vector<float> Click() {
  Canvas c(kSeconds[static_cast<int>(Effect::ClickSound)]);
  Tone tick = MakeTone(1750.0f, 0.045f, {{1.0f, 1.0f, 0.006f}, {2.3f, 0.3f, 0.003f}});
  tick.attack = 0.0008f;
  c.Add(tick, 0.0f, 1.0f);
  Noise grain{.attack = 0.0005f, .decay = 0.003f, .length = 0.02f, .lowpassHz = 6000.0f, .highpassHz = 1500.0f, .seed = 7};
  c.Add(grain, 0.0f, 0.6f);
  return c.Finish(0.45f);
}

std::vector<float> Upgrade() {
  Canvas c(kSeconds[static_cast<int>(Effect::UpgradeSound)]);
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Tone t = Bell(dsp::MidiHz(notes[i]), last ? 0.48f : 0.3f, last ? 0.22f : 0.12f);
    // Starts are 70 ms apart but each bell lasts at least 0.3 s, so the notes pile up into a
    // chord. The last runs from 0.21 s to 0.69 s.
    c.Add(t, 0.07f * static_cast<float>(i), last ? 1.0f : 0.8f);
  }
  return c.Finish(0.65f);
}

std::vector<float> MoneyHold() {
  Canvas c(kSeconds[static_cast<int>(Effect::MoneyHoldSound)]);
  Tone blip = MakeTone(900.0f, 0.115f, {{1.0f, 1.0f, 0.035f}, {2.0f, 0.2f, 0.02f}});
  blip.endFreq = 1450.0f;
  // The blip lasts nearly six glide time constants, so the pitch has all but settled on endFreq by
  // its end.
  blip.glide = 0.02f;
  blip.attack = 0.003f;
  c.Add(blip, 0.0f, 1.0f);
  return c.Finish(0.4f);
}

std::vector<float> MoneyGet() {
  Canvas c(kSeconds[static_cast<int>(Effect::MoneyGetSound)]);
  auto coin = [](int midi, float length, float decay) {
    // Odd partials give the bright, square-ish ring of an arcade coin.
    return MakeTone(dsp::MidiHz(midi), length, {{1.0f, 1.0f, decay}, {3.0f, 0.22f, decay * 0.5f},
                                                {5.0f, 0.07f, decay * 0.3f}, {2.76f, 0.08f, decay * 0.4f}});
  };
  Tone first = coin(83, 0.09f, 0.2f);  // B5
  // The gate closes 5 ms before the second coin enters at 0.08 s, and the quick release keeps the
  // two pitches from blurring.
  first.gate = 0.075f;
  first.release = 0.01f;
  c.Add(first, 0.0f, 0.8f);
  c.Add(coin(88, 0.41f, 0.16f), 0.08f, 1.0f);  // E6
  return c.Finish(0.55f);
}

std::vector<float> Followers() {
  Canvas c(kSeconds[static_cast<int>(Effect::FollowersSound)]);
  const int notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
  // The last bell starts at 0.15 s and ends at 1.0 s; the body note below ends sooner, at 0.9 s.
  for (int i = 0; i < 4; ++i) c.Add(Bell(dsp::MidiHz(notes[i]), 0.85f, 0.3f), 0.05f * static_cast<float>(i), 0.8f);
  Tone body = Pluck(dsp::MidiHz(67), 0.9f, 0.35f);  // G4 underneath
  c.Add(body, 0.0f, 0.5f);
  return c.Finish(0.6f);
}

std::vector<float> Bonus() {
  Canvas c(kSeconds[static_cast<int>(Effect::BonusSound)]);
  const int notes[] = {84, 86, 88, 91, 93, 96, 98, 100};  // pentatonic run from C6
  for (int i = 0; i < 8; ++i) c.Add(Bell(dsp::MidiHz(notes[i]), 0.4f, 0.1f), 0.045f * static_cast<float>(i), 0.6f);
  // The slow attack brings the hiss to its height at 0.2 s, in the middle of the run, whose last
  // bell starts at 0.315 s.
  Noise shimmer{.attack = 0.1f, .decay = 0.2f, .length = 0.6f, .lowpassHz = 12000.0f, .highpassHz = 6000.0f, .seed = 11};
  c.Add(shimmer, 0.1f, 0.25f);
  return c.Finish(0.55f);
}

std::vector<float> UpgradeObject() {
  Canvas c(kSeconds[static_cast<int>(Effect::UpgradeObjectSound)]);
  // A decay of 0 holds the noise at full level after its 0.18 s rise, while the opening low-pass
  // makes it brighten. It lasts until 0.26 s, so the pop and the two notes land on its end without
  // a gap.
  Noise whoosh{.attack = 0.18f, .decay = 0.0f, .length = 0.26f, .lowpassHz = 400.0f, .lowpassEndHz = 5000.0f, .seed = 5};
  c.Add(whoosh, 0.0f, 0.9f);
  Tone low = Pluck(dsp::MidiHz(72), 0.3f, 0.1f);   // C5
  Tone high = Pluck(dsp::MidiHz(79), 0.3f, 0.1f);  // G5
  c.Add(low, 0.24f, 0.7f);
  c.Add(high, 0.24f, 0.55f);
  Tone pop = MakeTone(320.0f, 0.08f, {{1.0f, 1.0f, 0.02f}});
  pop.endFreq = 700.0f;
  pop.glide = 0.015f;
  c.Add(pop, 0.23f, 0.6f);
  return c.Finish(0.6f);
}

std::vector<float> PopupOpen() {
  Canvas c(kSeconds[static_cast<int>(Effect::PopupSound)]);
  Tone bloop = MakeTone(380.0f, 0.19f, {{1.0f, 1.0f, 0.07f}, {2.0f, 0.15f, 0.04f}});
  bloop.endFreq = 820.0f;
  bloop.glide = 0.04f;
  bloop.attack = 0.006f;
  c.Add(bloop, 0.0f, 1.0f);
  return c.Finish(0.5f);
}

std::vector<float> Block() {
  Canvas c(kSeconds[static_cast<int>(Effect::BlockSound)]);
  Tone thud = MakeTone(120.0f, 0.28f, {{1.0f, 1.0f, 0.07f}, {2.1f, 0.25f, 0.03f}});
  // Partials are ratios of the gliding pitch, so the upper one sinks too, from 252 Hz toward about
  // 122 Hz.
  thud.endFreq = 58.0f;
  thud.glide = 0.05f;
  thud.attack = 0.002f;
  c.Add(thud, 0.0f, 1.0f);
  Noise body{.attack = 0.001f, .decay = 0.02f, .length = 0.08f, .lowpassHz = 700.0f, .seed = 3};
  c.Add(body, 0.0f, 0.8f);
  return c.Finish(0.7f);
}

std::vector<float> NotEnoughMoney() {
  Canvas c(kSeconds[static_cast<int>(Effect::NotEnoughMoneySound)]);
  auto buzz = [](int midi) {
    Tone t = MakeTone(dsp::MidiHz(midi), 0.2f, {{1.0f, 1.0f, 0.15f}, {3.0f, 0.3f, 0.08f}, {5.0f, 0.12f, 0.05f}});
    t.attack = 0.008f;
    // The gate closes 0.03 s before the second buzz enters at 0.17 s. That is one release time
    // constant, so the first is down to about a third by then and the two read as separate notes.
    t.gate = 0.14f;
    t.release = 0.03f;
    return t;
  };
  c.Add(buzz(64), 0.0f, 1.0f);   // E4
  c.Add(buzz(60), 0.17f, 1.0f);  // C4
  return c.Finish(0.5f);
}

std::vector<float> Logo() {
  Canvas c(kSeconds[static_cast<int>(Effect::LogoSound)]);
  const int chord[] = {60, 64, 67, 71, 74};  // Cmaj9
  for (int i = 0; i < 5; ++i) {
    // Each chord note is played twice, slightly flat and slightly sharp. The pair at C4 (about 262
    // Hz) differs by some 1.6 Hz, heard as a slow swell.
    for (float detune : {0.997f, 1.003f}) {
      Tone pad = MakeTone(dsp::MidiHz(chord[i]) * detune, 1.79f, {{1.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 1.0f}});
      pad.attack = 0.5f;
      pad.gate = 1.0f;
      // After the gate 0.79 s remain, about three release time constants, so the pad is near 4
      // percent when the closing ramp takes over.
      pad.release = 0.25f;
      c.Add(pad, 0.0f, 0.3f);
    }
  }
  c.Add(Bell(dsp::MidiHz(84), 1.2f, 0.5f), 0.25f, 0.35f);  // C6
  return c.Finish(0.55f);
}

std::vector<float> Building() {
  Canvas c(kSeconds[static_cast<int>(Effect::BuildingSound)]);
  for (int i = 0; i < 3; ++i) {
    const float at = 0.22f * static_cast<float>(i);
    // A wooden knock: a few short resonances over a click.
    Tone knock = MakeTone(180.0f, 0.12f, {{1.0f, 1.0f, 0.04f}, {2.35f, 0.6f, 0.025f}, {6.1f, 0.25f, 0.01f}});
    knock.attack = 0.001f;
    c.Add(knock, at, 0.9f);
    // Each knock gets its own seed, 13 to 15, so the three clicks are not the same noise repeated.
    Noise click{.attack = 0.0005f, .decay = 0.004f, .length = 0.02f, .lowpassHz = 5000.0f, .highpassHz = 800.0f, .seed = 13u + static_cast<unsigned>(i)};
    c.Add(click, at, 0.5f);
  }
  c.Add(Bell(dsp::MidiHz(84), 0.3f, 0.12f), 0.64f, 0.45f);  // C6
  c.Add(Bell(dsp::MidiHz(88), 0.3f, 0.12f), 0.64f, 0.35f);  // E6
  return c.Finish(0.65f);
}

}  // namespace

// Expects an effect that has an entry in kSeconds, since the value is used directly as the index.
double EffectSeconds(Effect effect) { return kSeconds[static_cast<int>(effect)]; }

// A new effect needs a case here as well as its length in kSeconds. With no default label,
// compilers can warn about an enumerator left out.
std::vector<float> RenderEffect(Effect effect) {
  switch (effect) {
    case Effect::ClickSound: return Click();
    case Effect::UpgradeSound: return Upgrade();
    case Effect::MoneyHoldSound: return MoneyHold();
    case Effect::MoneyGetSound: return MoneyGet();
    case Effect::FollowersSound: return Followers();
    case Effect::BonusSound: return Bonus();
    case Effect::UpgradeObjectSound: return UpgradeObject();
    case Effect::PopupSound: return PopupOpen();
    case Effect::BlockSound: return Block();
    case Effect::NotEnoughMoneySound: return NotEnoughMoney();
    case Effect::LogoSound: return Logo();
    case Effect::BuildingSound: return Building();
  }
  // A value outside the enumeration yields an empty clip.
  return {};
}

}  // namespace audio_synth
