#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/audio/Sounds.h"
#include "game/core/SingleInstance.h"

// What a designer row of sound effects and of music have in common; played with a random spread of
// volume and pitch.
struct AudioRow {
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 0.7f;
  float pitch = 1.0f;
  float randomVolume = 0.1f;  // width of the volume spread, as a fraction
  float randomPitch = 0.1f;   // width of the pitch spread, as a fraction
  bool loop = false;
  // The channel built for this row when the manager is created; not designer-set.
  engine::Handle<engine::AudioSource> source;
};

struct Sound : AudioRow {
  Sounds sound = Sounds::ClickSound;
};

struct Music : AudioRow {
  MusicTheme music = MusicTheme::MainTheme;
};

// Plays the game's sound effects and music: one channel per designer row, each on a child object of
// the manager. The first manager of a run survives scene loads; later ones remove themselves.
class AudioManager final : public kestrune::hc_kestrune_core::PersistentSingleton<AudioManager> {
 public:
  // The live manager, or nullptr before the first one is created.
  static AudioManager* instance() { return Instance(); }

  // Designer rows.
  std::vector<Sound> sounds;
  std::vector<Music> musics;

  // The channels built for the rows, in row order.
  std::vector<engine::Handle<engine::AudioSource>> soundsSource;
  std::vector<engine::Handle<engine::AudioSource>> musicsSource;
  // The channel of the last music row of each theme.
  engine::Handle<engine::AudioSource> mainTheme;
  engine::Handle<engine::AudioSource> boostTheme;
  engine::Handle<engine::AudioSource> mainTheme_02;

  // Raised for every PlaySound request, matched or not, so tests and tools can follow what the game
  // asks to hear.
  static inline engine::StaticEvent<Sounds> OnSoundRequested;

  // The first row of the effect, with the spread; a missing effect is logged and nothing plays.
  void PlaySound(Sounds sound);
  void StopSound(Sounds sound);
  // The first row of the theme, with the spread and no fade; marks music as playing either way.
  void PlayMusic(MusicTheme music);
  // Mute is apart from volume: fades go on moving a muted channel's volume while it stays silent.
  void MuteSounds(bool isMuted);
  void MuteMusic(bool isMuted);
  // Starts the cross-fade routine on the manager and returns at once.
  void Switch(MusicTheme previousTheme, MusicTheme currentTheme);
  // True once PlayMusic has been called; it never goes back.
  bool IsMusicPlaying() const { return _isMusicPlaying; }

  void OnCreate() override;

 private:
  void PlayRow(AudioRow& row);
  engine::Handle<engine::AudioSource> ThemeChannel(MusicTheme theme) const;
  engine::Routine SwitchTheme(MusicTheme previousTheme, MusicTheme currentTheme);
  void BuildChannels();
  void ApplySavedMutes();
  // Uniform in [-width / 2, +width / 2], both ends included.
  float Spread(float width);

  bool _isMusicPlaying = false;
  std::mt19937 random_;
};
