#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Forward.h"
#include "engine/core/Component.h"

namespace engine {

// One audio channel on a scene object: a clip with volume, pitch, loop, mute and priority, played
// through the installed back end. Disabling the component stops it; enabling it plays the clip when
// playOnAwake is set. Its clock runs on real (unscaled) frame time.
class AudioSource final : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  bool playOnAwake = false;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A different clip stops what is playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  int priority() const { return priority_; }
  void SetPriority(int priority);  // 0 (highest) .. 256

  // Play starts the clip from the beginning, also when it is playing or paused.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // False while paused.
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float time() const;
  // This source's voice on the installed back end (0 before its first play).
  VoiceId voiceId() const { return CurrentVoice(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The voice on the installed back end, opened on first use and again after the back end changed.
  VoiceId Voice();
  VoiceId CurrentVoice() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  int priority_ = 128;
  VoiceId voice_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
