#pragma once
#include <vector>

#include "services/audio_synth/AudioSynth.h"

namespace audio_synth {

// The mono samples of one effect at dsp::kRate, finished: faded at both ends and at its loudness.
std::vector<float> RenderEffect(Effect effect);
// How long the effect lasts, without rendering it.
double EffectSeconds(Effect effect);

}  // namespace audio_synth
