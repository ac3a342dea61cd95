#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backends/sdl/audio/ClipConverter.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

struct Mix_Chunk;

namespace engine::sdl {

// Plays through SDL_mixer, one mixer channel per voice. Pitch is applied by resampling the clip, one
// cached buffer per clip and pitch step; pitch and loop changes take effect at the voice's next
// start, since a mixer channel cannot change either mid-play. Voice state and positions come from
// the same bookkeeping as the null back end, so headless and audible runs agree.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default audio device; nullptr (with the reason in `error`) when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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

  const DeviceFormat& device() const { return device_; }
  // Whether the mixer channel of a voice is sounding (for checks against the bookkeeping).
  bool MixerPlaying(VoiceId voice) const;
  std::size_t cachedBuffers() const;
  std::size_t cachedBytes() const { return cachedBytes_; }

  // Resampled buffers past this size are dropped, least recently used first, unless playing.
  static constexpr std::size_t kCacheBudgetBytes = 96u * 1024u * 1024u;

 private:
  struct Buffer {
    std::vector<std::uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
    std::uint64_t lastUse = 0;
    int users = 0;
  };
  struct ClipBuffers {
    std::weak_ptr<const AudioClip> clip;
    std::map<int, std::unique_ptr<Buffer>> byPitchStep;
  };
  struct Channel {
    Buffer* buffer = nullptr;
    bool looping = false;
  };

  explicit SdlAudioBackend(DeviceFormat device);
  Buffer* BufferFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
  void Release(Channel& channel);
  void TrimCache();
  void DropDeadClips();
  void ApplyVolume(VoiceId voice);
  static int ChannelOf(VoiceId voice) { return static_cast<int>(voice) - 1; }

  DeviceFormat device_;
  NullAudioBackend voices_;
  std::vector<Channel> channels_;  // by voice id - 1
  int allocatedChannels_ = 0;
  std::map<const AudioClip*, ClipBuffers> cache_;
  std::size_t cachedBytes_ = 0;
  std::uint64_t useClock_ = 0;
};

// The SDL_mixer back end, or, when no audio device opens, a silent null one after a single log line;
// the game never fails to start for want of sound.
std::unique_ptr<AudioBackend> CreateAudioBackend();

// The app's one start-up call for sound, before the first scene loads: windowed play installs the
// SDL_mixer back end (silent, with one log line, when there is no device); headless runs install the
// null back end, which plays nothing and still keeps every channel's state and time.
void InstallAudioBackend(bool windowed);

}  // namespace engine::sdl
