#pragma once
#include <vector>

#include "services/audio_synth/AudioSynth.h"

namespace audio_synth {

// The mono samples of one looping theme at dsp::kRate.
std::vector<float> RenderTheme(Theme theme);
// How long one loop of the theme lasts, without rendering it.
double ThemeSeconds(Theme theme);

}  // namespace audio_synth
