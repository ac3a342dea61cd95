#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Everything a voice has been told, and where its clip would be.
struct VoiceState {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  int priority = 128;
  bool playing = false;  // started and not ended or stopped; stays true while paused
  bool paused = false;
  double position = 0.0;
  int starts = 0;  // how many times Start was called
};

// Plays nothing but keeps every voice's state and clock, so headless runs and tests see what would
// be heard: a clip that does not loop ends after length / pitch seconds; a paused one stands still.
class NullAudioBackend : public AudioBackend {
 public:
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;

  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;

  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetMute(VoiceId voice, bool mute) override;
  void SetPriority(VoiceId voice, int priority) override;

  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void Advance(VoiceId voice, double seconds) override;

  // The state of a live voice, or nullptr.
  const VoiceState* voice(VoiceId voice) const;
  std::size_t voiceCount() const;
  // Live voices that are audible now: playing, not paused, not muted, volume above zero.
  std::size_t audibleCount() const;

 private:
  VoiceState* Find(VoiceId voice);

  std::vector<std::unique_ptr<VoiceState>> voices_;  // index + 1 is the voice id
  std::vector<VoiceId> free_;
};

}  // namespace engine
