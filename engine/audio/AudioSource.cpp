/*
 * Connects a scene component to a voice on the installed back end. The source keeps its own copy
 * of every setting, so setters work before a voice exists and a newly opened voice receives them
 * all. Only Play opens a voice; the other calls go through CurrentVoice and do nothing, or report
 * a default, when there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::~AudioSource() {
  // A voice from a replaced back end is skipped, since its id could belong to another source's
  // voice on the new one.
  if (VoiceId v = CurrentVoice()) audio().DestroyVoice(v);
}

VoiceId AudioSource::CurrentVoice() const {
  // Compares generations instead of back end pointers, because a new back end could be allocated
  // at the old one's address.
  return generation_ == AudioBackendGeneration() ? voice_ : 0;
}

// Reopening after a replacement restores the settings but not playback: the new voice stays silent
// until Play starts the clip.
VoiceId AudioSource::Voice() {
  if (VoiceId v = CurrentVoice()) return v;
  AudioBackend& backend = audio();
  voice_ = backend.CreateVoice();
  generation_ = AudioBackendGeneration();
  backend.SetVolume(voice_, volume_);
  backend.SetPitch(voice_, pitch_);
  backend.SetLoop(voice_, loop_);
  backend.SetMute(voice_, mute_);
  backend.SetPriority(voice_, priority_);
  return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again lets it play on undisturbed.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (VoiceId v = CurrentVoice()) audio().SetVolume(v, volume_);
}

void AudioSource::SetPitch(float pitch) {
  // Stored as given; limiting it to the playable range is left to the back end.
  pitch_ = pitch;
  if (VoiceId v = CurrentVoice()) audio().SetPitch(v, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (VoiceId v = CurrentVoice()) audio().SetLoop(v, loop_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (VoiceId v = CurrentVoice()) audio().SetMute(v, mute_);
}

void AudioSource::SetPriority(int priority) {
  priority_ = std::clamp(priority, 0, 256);
  if (VoiceId v = CurrentVoice()) audio().SetPriority(v, priority_);
}

void AudioSource::Play() {
  if (!clip_) return;
  // Only an enabled source on an active object is updated, so only it may play; anything else
  // would sound on with nobody to stop it.
  if (!enabled() || !gameObject().activeInHierarchy()) {
    log::Warning("AudioSource: cannot play a disabled audio source on " + gameObject().name());
    return;
  }
  audio().Start(Voice(), clip_);
}

void AudioSource::Stop() {
  if (VoiceId v = CurrentVoice()) audio().Stop(v);
}

void AudioSource::Pause() {
  if (VoiceId v = CurrentVoice()) audio().Pause(v);
}

void AudioSource::UnPause() {
  if (VoiceId v = CurrentVoice()) audio().Resume(v);
}

bool AudioSource::isPlaying() const {
  VoiceId v = CurrentVoice();
  return v && audio().IsPlaying(v);
}

bool AudioSource::isPaused() const {
  VoiceId v = CurrentVoice();
  return v && audio().IsPaused(v);
}

float AudioSource::time() const {
  VoiceId v = CurrentVoice();
  return v ? static_cast<float>(audio().Position(v)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // Uses real time, so sound keeps its pace when game time is slowed or paused. The qualifier is
  // needed because this class's own time() hides the component's.
  if (VoiceId v = CurrentVoice()) audio().Advance(v, Component::time().unscaledDeltaTime);
}

}  // namespace engine
