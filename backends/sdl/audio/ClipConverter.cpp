#include "backends/sdl/audio/ClipConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioBackend.h"

namespace engine::sdl {

int PitchStep(float pitch) {
  return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f));
}

float PitchOfStep(int step) { return static_cast<float>(step) / 100.0f; }

namespace {

// Linear interpolation between neighbouring frames; past the last frame it holds the last one, so a
// clip that ends in silence still ends in silence.
float Interpolated(const AudioClip& clip, double position, int channel) {
  const std::size_t last = clip.samples() - 1;
  const auto i = static_cast<std::size_t>(position);
  if (i >= last) return clip.SampleAt(last, channel);
  const float frac = static_cast<float>(position - static_cast<double>(i));
  const float a = clip.SampleAt(i, channel);
  const float b = clip.SampleAt(i + 1, channel);
  return a + (b - a) * frac;
}

// The clip's channels mapped onto the device's: mono is copied to both sides, stereo is averaged on
// a mono device, and extra device channels stay silent.
float ChannelSample(const AudioClip& clip, double position, int deviceChannel, int deviceChannels) {
  if (clip.channels() == 1) return deviceChannel < 2 ? Interpolated(clip, position, 0) : 0.0f;
  if (deviceChannels == 1) return 0.5f * (Interpolated(clip, position, 0) + Interpolated(clip, position, 1));
  return deviceChannel < 2 ? Interpolated(clip, position, deviceChannel) : 0.0f;
}

}  // namespace

std::vector<std::uint8_t> ConvertForDevice(const AudioClip& clip, int pitchStep, const DeviceFormat& device) {
  if (clip.samples() == 0 || device.frequency <= 0 || device.channels <= 0) return {};
  const double step = static_cast<double>(clip.frequency()) * PitchOfStep(pitchStep) / device.frequency;
  const auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(clip.samples()) / step));
  const std::size_t bytesPerSample = device.float32 ? 4 : 2;
  const auto channels = static_cast<std::size_t>(device.channels);
  std::vector<std::uint8_t> out(frames * channels * bytesPerSample);
  std::uint8_t* cursor = out.data();
  for (std::size_t f = 0; f < frames; ++f) {
    const double position = static_cast<double>(f) * step;
    for (int c = 0; c < device.channels; ++c) {
      const float s = std::clamp(ChannelSample(clip, position, c, device.channels), -1.0f, 1.0f);
      if (device.float32) {
        std::memcpy(cursor, &s, 4);
      } else {
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        std::memcpy(cursor, &v, 2);
      }
      cursor += bytesPerSample;
    }
  }
  return out;
}

}  // namespace engine::sdl
