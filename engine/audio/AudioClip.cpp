/*
 * Builds clips from float or 16-bit samples, or from a function that makes the samples on first
 * read. Ready clips are complete when their factory returns; for deferred ones, floatData goes
 * through Render, which fills the buffer once and then publishes it through ready_. The mutable
 * members exist for this late fill behind a const interface.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

namespace {
// The checks are asserts and vanish when NDEBUG is defined; the void casts then keep the
// parameters from counting as unused.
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
  // Must come before the move below, which empties the vector. 88200 stereo values make 44100
  // frames.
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

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels,
                                                      std::size_t frames,
                                                      std::function<std::vector<float>()> render) {
  // No samples exist yet, so a count of 0 lets only the rate and channels be checked.
  CheckLayout(sampleRate, channels, 0);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = channels == 2 ? 2 : 1;
  clip->format_ = SampleFormat::Float32;
  clip->frames_ = frames;
  clip->render_ = std::move(render);
  clip->ready_ = !clip->render_;
  return clip;
}

void AudioClip::Render() const {
  // The acquire load pairs with the release store below: a thread that sees true also sees the
  // finished floats_, without going through call_once.
  if (ready_.load(std::memory_order_acquire)) return;
  // Threads that arrive during the render wait here until it is done. If render_ throws, the flag
  // stays unset and the next reader tries again.
  std::call_once(renderOnce_, [this] {
    floats_ = render_();
    // Frees whatever the function captured, as it is not needed again.
    render_ = nullptr;
    const std::size_t wanted = frames_ * static_cast<std::size_t>(channels_);
    assert(floats_.size() == wanted && "a deferred clip renders the length it promised");
    // Whatever was promised is what players of the clip rely on.
    floats_.resize(wanted, 0.0f);
    ready_.store(true, std::memory_order_release);
  });
}

bool AudioClip::rendered() const { return ready_.load(std::memory_order_acquire); }

const std::vector<float>& AudioClip::floatData() const {
  Render();
  return floats_;
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
  // Out-of-range reads give silence, and because this comes first they do not trigger a render.
  if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  // In stereo, frame 3 of channel 1 is index 7.
  const std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
  if (format_ == SampleFormat::Float32) return floatData()[i];
  // Maps -32768 to exactly -1 and 32767 to just under 1.
  return static_cast<float>(ints_[i]) / 32768.0f;
}

}  // namespace engine
