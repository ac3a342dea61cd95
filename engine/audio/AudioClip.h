#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Float32, Int16 };

// Immutable PCM sound data: mono or stereo, interleaved, float or 16-bit. Clips are shared between
// sources through shared_ptr<const AudioClip>, so a back end may cache what it derives from one.
class AudioClip {
 public:
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                    std::vector<float> interleaved);
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> interleaved);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  SampleFormat format() const { return format_; }
  // Frames per channel.
  std::size_t samples() const { return frames_; }
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

  // One sample as a float in -1..1, whatever the stored format.
  float SampleAt(std::size_t frame, int channel) const;
  const std::vector<float>& floatData() const { return floats_; }
  const std::vector<std::int16_t>& int16Data() const { return ints_; }

 private:
  AudioClip() = default;

  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 1;
  SampleFormat format_ = SampleFormat::Float32;
  std::size_t frames_ = 0;
  std::vector<float> floats_;
  std::vector<std::int16_t> ints_;
};

}  // namespace engine
