#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "tests/common/NullAudioFixture.h"

namespace audio_testing {

// A world whose sound goes to a fresh null back end, so every test can read what would be heard.
class AudioFixture : public testing_support::NullAudioFixture {
 protected:
  // A quiet tone of the given length; cheap, named, mono.
  static std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    const int rate = 8000;
    std::vector<float> pcm(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.1f * std::sin(0.3f * static_cast<float>(i));
    return engine::AudioClip::FromFloat(std::move(name), rate, 1, std::move(pcm));
  }
  static Sound SoundRow(Sounds kind, double seconds = 0.5) {
    Sound row;
    row.sound = kind;
    row.clip = Clip(std::string(kestrune::hc_kestrune_core::EnumName(kind)), seconds);
    return row;
  }
  static Music MusicRow(MusicTheme theme, float volume = 0.7f) {
    Music row;
    row.music = theme;
    row.clip = Clip(std::string(kestrune::hc_kestrune_core::EnumName(theme)), 4.0);
    row.volume = volume;
    row.randomVolume = 0.0f;
    row.randomPitch = 0.0f;
    row.loop = true;
    return row;
  }
  // The three themes at distinct volumes, so a fade's target tells which row it came from.
  static std::vector<Music> ThreeThemes() {
    return {MusicRow(MusicTheme::MainTheme, 0.6f), MusicRow(MusicTheme::BoostTheme, 0.9f),
            MusicRow(MusicTheme::MainTheme_02, 0.5f)};
  }

  // An audio manager on a root object of the active scene, its rows set before it is created.
  AudioManager* AddManager(std::vector<Sound> sounds, std::vector<Music> musics = {}) {
    engine::World::Construction building(world());
    engine::GameObject* object = scene().CreateObject("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    manager->sounds = std::move(sounds);
    manager->musics = std::move(musics);
    return manager;
  }

  const engine::VoiceState* Voice(const engine::Handle<engine::AudioSource>& source) const {
    return source ? backend_->voice(source->voiceId()) : nullptr;
  }
  bool Playing(const engine::Handle<engine::AudioSource>& source) const { return source && source->isPlaying(); }
};

}  // namespace audio_testing
