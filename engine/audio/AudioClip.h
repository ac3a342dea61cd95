#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
  // A float clip of a known length whose samples `render` makes the first time they are read, from
  // whichever thread reads them first, once: a clip nobody hears is never made. `render` gives
  // exactly `frames` frames.
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, int channels, std::size_t frames,
                                                   std::function<std::vector<float>()> render);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  SampleFormat format() const { return format_; }
  // Frames per channel.
  std::size_t samples() const { return frames_; }
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

  // One sample as a float in -1..1, whatever the stored format.
  float SampleAt(std::size_t frame, int channel) const;
  const std::vector<float>& floatData() const;
  const std::vector<std::int16_t>& int16Data() const { return ints_; }
  // False only for a deferred clip whose samples nobody has read yet.
  bool rendered() const;

 private:
  AudioClip() = default;
  void Render() const;

  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 1;
  SampleFormat format_ = SampleFormat::Float32;
  std::size_t frames_ = 0;
  mutable std::vector<float> floats_;
  std::vector<std::int16_t> ints_;
  mutable std::function<std::vector<float>()> render_;
  mutable std::once_flag renderOnce_;
  mutable std::atomic<bool> ready_{true};
};

}  // namespace engine
