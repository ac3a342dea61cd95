#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

namespace {
void CheckLayout(int sampleRate, int channels, std::size_t count) {
  assert(sampleRate > 0 && "a clip needs a positive sample rate");
  assert((channels == 1 || channels == 2) && "clips are mono or stereo");
  assert(count % static_cast<std::size_t>(channels) == 0 && "interleaved data must hold whole frames");
  (void)sampleRate;
  (void)channels;
  (void)count;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> interleaved) {
  CheckLayout(sampleRate, channels, interleaved.size());
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = channels == 2 ? 2 : 1;
  clip->format_ = SampleFormat::Float32;
  clip->frames_ = interleaved.size() / static_cast<std::size_t>(clip->channels_);
  clip->floats_ = std::move(interleaved);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> interleaved) {
  CheckLayout(sampleRate, channels, interleaved.size());
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = channels == 2 ? 2 : 1;
  clip->format_ = SampleFormat::Int16;
  clip->frames_ = interleaved.size() / static_cast<std::size_t>(clip->channels_);
  clip->ints_ = std::move(interleaved);
  return clip;
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
  if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  const std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
  if (format_ == SampleFormat::Float32) return floats_[i];
  return static_cast<float>(ints_[i]) / 32768.0f;
}

}  // namespace engine
