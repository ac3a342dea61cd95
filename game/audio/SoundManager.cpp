/*
 * Keeps a map from audio code to channel, and the stop, pause and query calls look clips up there.
 * Play adds an entry on a fresh child object and first sweeps out clips that have ended, so a
 * finished clip stays in the map until the next Play or an explicit stop. The two switches change
 * volume only: a silenced clip keeps running and keeps its code. OnCreate must run first, because
 * it fills the saved switches that Play and the setters read.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kestrune::managers {

void SoundManager::OnCreate() {
  Singleton::OnCreate();
  isSoundEnable_.emplace("Sound", true);
  isMusicEnable_.emplace("Music", true);
}

void SoundManager::SetSoundEnable(bool enable) {
  if (enable == SoundEnable()) return;
  ApplySwitch(false, enable);
  isSoundEnable_->SetValue(enable);
}

void SoundManager::SetMusicEnable(bool enable) {
  if (enable == MusicEnable()) return;
  ApplySwitch(true, enable);
  isMusicEnable_->SetValue(enable);
}

// Uses the requested volume kept in each entry: a clip asked for at 0.4 drops to 0 when switched
// off and returns to 0.4 when switched on.
void SoundManager::ApplySwitch(bool isMusic, bool enable) {
  for (auto& [code, entry] : sourceMedia_) {
    if (entry.IsMusic != isMusic || !entry.Source) continue;
    entry.Source->SetVolume(enable ? entry.RequestedVolume : 0.0f);
  }
}

int SoundManager::PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float volume) {
  return Play(std::move(clip), volume, true);
}

int SoundManager::PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume) {
  return Play(std::move(clip), volume, false);
}

int SoundManager::Play(std::shared_ptr<const engine::AudioClip> clip, float volume, bool isMusic) {
  DropEndedClips();
  const int code = ++audioCodeIndex_;
  engine::GameObject* child = gameObject().AddChild(clip ? clip->name() : std::string());
  auto* channel = child->AddComponent<engine::AudioSource>();
  channel->SetClip(std::move(clip));
  channel->SetLoop(isMusic);
  channel->SetPriority(0);

  AudioSourceData entry;
  entry.Source = channel;
  // Clamped before storing, so a request of 1.4 is kept as 1.0 and a later switch-on restores 1.0
  // too.
  entry.RequestedVolume = std::clamp(volume, 0.0f, 1.0f);
  entry.IsMusic = isMusic;
  entry.AudioCode = code;
  const bool enabled = isMusic ? MusicEnable() : SoundEnable();
  channel->SetVolume(enabled ? entry.RequestedVolume : 0.0f);
  channel->Play();
  sourceMedia_.emplace(code, entry);
  return code;
}

void SoundManager::DropEndedClips() {
  std::vector<int> ended;
  for (const auto& [code, entry] : sourceMedia_) {
    // A paused clip is spared, since it may report that it isn't playing although its caller still
    // means to resume it.
    if (!entry.IsOnPause && !(entry.Source && entry.Source->isPlaying())) ended.push_back(code);
  }
  // Erasing happens in a second pass because removing an entry inside the loop above would
  // invalidate its iterator.
  for (int code : ended) {
    auto it = sourceMedia_.find(code);
    if (it->second.Source) world().Destroy(&it->second.Source->gameObject());
    sourceMedia_.erase(it);
  }
}

void SoundManager::StopPlayingClip(int audioCode) {
  auto it = sourceMedia_.find(audioCode);
  if (it == sourceMedia_.end()) return;
  // The handle is copied out because the erase destroys the entry holding it.
  const engine::Handle<engine::AudioSource> source = it->second.Source;
  sourceMedia_.erase(it);
  if (!source) return;
  source->Stop();
  world().Destroy(&source->gameObject());
}

void SoundManager::PausePlayingClip(int audioCode) {
  auto it = sourceMedia_.find(audioCode);
  if (it == sourceMedia_.end()) return;
  if (it->second.Source) it->second.Source->Pause();
  it->second.IsOnPause = true;
}

void SoundManager::UnpausePlayingClip(int audioCode) {
  auto it = sourceMedia_.find(audioCode);
  if (it == sourceMedia_.end()) return;
  if (it->second.Source) it->second.Source->UnPause();
  it->second.IsOnPause = false;
}

bool SoundManager::IsClipPlaying(int audioCode) const {
  auto it = sourceMedia_.find(audioCode);
  return it != sourceMedia_.end() && it->second.Source && it->second.Source->isPlaying();
}

}  // namespace kestrune::managers
