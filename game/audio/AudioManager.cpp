/*
 * Turns designer rows into one audio channel each, then plays, stops, mutes and cross-fades them.
 * Creation has to come first: it stores a channel in each row and in the sound and music lists.
 * Later calls find a row by its enum value and act on its channel, or walk a list to mute it.
 * Switch leaves the fade to a routine that advances once per frame.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "game/audio/SettingType.h"

namespace {

using kestrune::hc_kestrune_core::EnumName;

// Points into the vector itself, so the result holds only until rows are added or removed. Among
// duplicates the earliest row wins; no match gives null.
template <class Row, class Kind, class Member>
Row* FirstRow(std::vector<Row>& rows, Kind kind, Member member) {
  auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*member == kind; });
  return found == rows.end() ? nullptr : &*found;
}

void LogMissing(Sounds sound) { engine::log::Warning("AudioManager: Sound not found in list:  " + EnumName(sound)); }

}  // namespace

void AudioManager::OnCreate() {
  PersistentSingleton::OnCreate();
  random_.seed(engine::services().seed());
  // Mutes act on the channel lists, so the channels must exist before the saved settings are
  // applied.
  BuildChannels();
  if (instance() == this) ApplySavedMutes();
}

void AudioManager::BuildChannels() {
  // Clip and loop reach the channel once, here; PlayRow sets volume and pitch at each play.
  auto addChannel = [this](const std::string& name, AudioRow& row) {
    engine::GameObject* child = gameObject().AddChild(name);
    engine::AudioSource* channel = child->AddComponent<engine::AudioSource>();
    row.source = channel;
    channel->SetClip(row.clip);
    channel->SetLoop(row.loop);
    return engine::Handle<engine::AudioSource>(channel);
  };
  soundsSource.clear();
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    soundsSource.push_back(addChannel("Sound_" + std::to_string(i) + "_" + EnumName(sounds[i].sound), sounds[i]));
  }
  musicsSource.clear();
  for (std::size_t i = 0; i < musics.size(); ++i) {
    engine::Handle<engine::AudioSource> channel =
        addChannel("Music_" + std::to_string(i) + "_" + EnumName(musics[i].music), musics[i]);
    musicsSource.push_back(channel);
    switch (musics[i].music) {
      case MusicTheme::BoostTheme: boostTheme = channel; break;
      case MusicTheme::MainTheme: mainTheme = channel; break;
      case MusicTheme::MainTheme_02: mainTheme_02 = channel; break;
    }
  }
}

// The switches of the settings popup apply their saved states when they first run; applying them here
// as well keeps sounds that come earlier (the boot scene's logo) from ignoring the player's choice.
void AudioManager::ApplySavedMutes() {
  MuteSounds(!kestrune::SavedSettingIsOn(kestrune::SettingType::Sounds));
  MuteMusic(!kestrune::SavedSettingIsOn(kestrune::SettingType::Music));
}

float AudioManager::Spread(float width) {
  // Whole steps from 0 to kSteps, so both ends of the range can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  // A float holds every integer up to 2^24 exactly, so the quotient runs from exactly 0 to exactly
  // 1. With width 0.1, step 0 gives -0.05 and the last step +0.05.
  const std::uint32_t step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(random_);
  return width * (static_cast<float>(step) / static_cast<float>(kSteps) - 0.5f);
}

void AudioManager::PlayRow(AudioRow& row) {
  engine::AudioSource* channel = row.source.get();
  if (!channel) return;
  // Scales the row's own volume, so spreads don't build up over repeated plays: 0.7 with a spread
  // of 0.1 lands between 0.665 and 0.735.
  channel->SetVolume(row.volume * (1.0f + Spread(row.randomVolume)));
  channel->SetPitch(row.pitch * (1.0f + Spread(row.randomPitch)));
  channel->Play();
}

void AudioManager::PlaySound(Sounds sound) {
  OnSoundRequested.Raise(sound);
  Sound* row = FirstRow(sounds, sound, &Sound::sound);
  if (!row) {
    LogMissing(sound);
    return;
  }
  PlayRow(*row);
}

void AudioManager::StopSound(Sounds sound) {
  Sound* row = FirstRow(sounds, sound, &Sound::sound);
  if (!row) {
    LogMissing(sound);
    return;
  }
  if (engine::AudioSource* channel = row->source.get()) channel->Stop();
}

void AudioManager::PlayMusic(MusicTheme music) {
  _isMusicPlaying = true;
  if (Music* row = FirstRow(musics, music, &Music::music)) PlayRow(*row);
}

void AudioManager::MuteSounds(bool isMuted) {
  for (auto& channel : soundsSource) {
    if (channel) channel->SetMute(isMuted);
  }
}

void AudioManager::MuteMusic(bool isMuted) {
  for (auto& channel : musicsSource) {
    if (channel) channel->SetMute(isMuted);
  }
}

void AudioManager::Switch(MusicTheme previousTheme, MusicTheme currentTheme) {
  StartRoutine(SwitchTheme(previousTheme, currentTheme));
}

engine::Handle<engine::AudioSource> AudioManager::ThemeChannel(MusicTheme theme) const {
  switch (theme) {
    case MusicTheme::BoostTheme: return boostTheme;
    case MusicTheme::MainTheme: return mainTheme;
    case MusicTheme::MainTheme_02: return mainTheme_02;
  }
  // A value outside the enum gets an empty handle, which the fade loops skip.
  return {};
}

engine::Routine AudioManager::SwitchTheme(MusicTheme previousTheme, MusicTheme currentTheme) {
  float t = 1.0f;
  float target = 0.0f;
  // The fade-in aims at the previous theme's volume; with no row for that theme it stays at zero.
  MusicTheme fadingOut = Music{}.music;
  for (const Music& row : musics) {
    if (row.music == previousTheme) {
      fadingOut = row.music;
      target = row.volume;
    }
  }
  engine::log::Info(EnumName(fadingOut));

  // Lasts about one second. With target 0.5 and frames of 0.4 s, t goes 0.6, 0.2, -0.2 and the
  // volume 0.3, 0.1, 0; the clamp keeps the overshooting last frame at silence.
  while (t > 0.0f) {
    t -= time().deltaTime;
    if (auto channel = ThemeChannel(fadingOut)) channel->SetVolume(target * std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  for (Music& row : musics) {
    if (row.music == fadingOut && row.source) row.source->Stop();
  }

  t = 0.0f;
  // A current theme without a row leaves this at the default of Music, MainTheme.
  MusicTheme fadingIn = Music{}.music;
  for (const Music& row : musics) {
    if (row.music == currentTheme) fadingIn = row.music;
  }
  for (Music& row : musics) {
    // PlayRow sets the row's full volume, but the loop below lowers it before the routine first
    // yields, so the theme enters quietly.
    if (row.music == fadingIn) PlayRow(row);
  }
  while (t < 1.0f) {
    t += time().deltaTime;
    if (auto channel = ThemeChannel(fadingIn)) channel->SetVolume(target * std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}
