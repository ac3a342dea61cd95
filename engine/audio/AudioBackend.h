#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/Forward.h"

namespace engine {

// Lowest and highest playback rate a back end honours; pitch outside is clamped.
inline constexpr float kMinPitch = 0.1f;
inline constexpr float kMaxPitch = 3.0f;

// Where sound goes: one voice per audio source. A voice plays one clip at a time; Start always plays
// from the beginning. Positions are in clip seconds (they run faster at a higher pitch). Voices of a
// back end are meaningless to another one; operations on an unknown voice do nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;

  virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;

  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void SetMute(VoiceId voice, bool mute) = 0;
  // 0 is the highest priority, 256 the lowest.
  virtual void SetPriority(VoiceId voice, int priority) = 0;

  // Playing excludes paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  virtual double Position(VoiceId voice) const = 0;

  // Moves a voice on by `seconds` of real time; its source calls this once per frame.
  virtual void Advance(VoiceId voice, double seconds) = 0;
};

// The installed back end; a null one until the app installs another.
AudioBackend& audio();
// Replaces the back end (nullptr installs a null one). Sources notice and open fresh voices.
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);
// Changes with every SetAudioBackend, so a source can tell its voice belongs to a replaced back end.
std::uint64_t AudioBackendGeneration();

}  // namespace engine
