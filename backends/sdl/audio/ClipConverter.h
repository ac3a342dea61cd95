#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::sdl {

// What the opened device plays.
struct DeviceFormat {
  int frequency = 44100;
  int channels = 2;
  bool float32 = false;  // else signed 16-bit, native byte order
};

// Pitch is applied by resampling: a pitch step is a hundredth, so nearby pitches share one buffer.
int PitchStep(float pitch);
float PitchOfStep(int step);

// The clip resampled to the device rate at the given pitch step and laid out in the device's
// channels and sample format, ready to hand to the mixer.
std::vector<std::uint8_t> ConvertForDevice(const AudioClip& clip, int pitchStep, const DeviceFormat& device);

}  // namespace engine::sdl
