#pragma once
#include <map>
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"
#include "game/core/SingleInstance.h"

namespace kestrune::managers {

// A clip player of its own, apart from the audio manager: each clip gets a fresh channel on a child
// object and an audio code to stop, pause or query it by. Two saved switches ("Sound", "Music") set
// the volume of what it plays. Codes start at 1 and are never handed out twice.
class SoundManager final : public hc_kestrune_core::Singleton<SoundManager> {
 public:
  struct AudioSourceData {
    engine::Handle<engine::AudioSource> Source;
    int AudioCode = 0;
    float RequestedVolume = 1.0f;  // 0..1
    bool IsMusic = false;
    bool IsOnPause = false;
  };

  bool SoundEnable() const { return isSoundEnable_->Value(); }
  // Changing it moves every sound clip to its requested volume (on) or to silence (off), then saves.
  void SetSoundEnable(bool enable);
  bool MusicEnable() const { return isMusicEnable_->Value(); }
  void SetMusicEnable(bool enable);

  // Both return the new clip's audio code; music loops, sounds play once.
  int PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float volume);
  int PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume);

  // Unknown codes are ignored.
  void StopPlayingClip(int audioCode);
  void PausePlayingClip(int audioCode);
  void UnpausePlayingClip(int audioCode);
  bool IsClipPlaying(int audioCode) const;

  const std::map<int, AudioSourceData>& sourceMedia() const { return sourceMedia_; }

  void OnCreate() override;

 private:
  int Play(std::shared_ptr<const engine::AudioClip> clip, float volume, bool isMusic);
  void DropEndedClips();
  void ApplySwitch(bool isMusic, bool enable);

  std::optional<hc_kestrune_core::SavableValue<bool>> isSoundEnable_;
  std::optional<hc_kestrune_core::SavableValue<bool>> isMusicEnable_;
  std::map<int, AudioSourceData> sourceMedia_;
  int audioCodeIndex_ = 0;
};

}  // namespace kestrune::managers
