#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

// The game ships no sound files: every effect and theme is synthesized.
namespace audio_synth {

inline constexpr int kSampleRate = 44100;

// One short effect per kind of game event, in the order the game's sound list uses.
enum class Effect {
  ClickSound,
  UpgradeSound,
  MoneyHoldSound,
  MoneyGetSound,
  FollowersSound,
  BonusSound,
  UpgradeObjectSound,
  PopupSound,
  BlockSound,
  NotEnoughMoneySound,
  LogoSound,
  BuildingSound,
};
inline constexpr int kEffectCount = 12;

// Looping music: two calm main themes and a fast one for the strongest boost.
enum class Theme { MainTheme, BoostTheme, MainTheme_02 };
inline constexpr int kThemeCount = 3;

std::string_view NameOf(Effect effect);
std::string_view NameOf(Theme theme);

// Mono clips at kSampleRate, named after their effect or theme. Effects start and end in silence;
// themes loop seamlessly.
std::shared_ptr<const engine::AudioClip> SynthesizeEffect(Effect effect);
std::shared_ptr<const engine::AudioClip> SynthesizeTheme(Theme theme);

struct ClipLibrary {
  std::array<std::shared_ptr<const engine::AudioClip>, kEffectCount> effects;
  std::array<std::shared_ptr<const engine::AudioClip>, kThemeCount> themes;

  const std::shared_ptr<const engine::AudioClip>& effect(Effect e) const { return effects[static_cast<std::size_t>(e)]; }
  const std::shared_ptr<const engine::AudioClip>& theme(Theme t) const { return themes[static_cast<std::size_t>(t)]; }
};

// Every clip made at once.
ClipLibrary SynthesizeAll();
// The clips of the whole run, shared. Their lengths are known at once; each one's samples are made the
// first time they are read, so a run that plays nothing (headless) never synthesizes anything.
const ClipLibrary& SharedLibrary();
// Makes every clip of SharedLibrary on background threads, so a window that will play them does not
// wait for them on the frame that first does. Later calls do nothing.
void SynthesizeInBackground();

}  // namespace audio_synth
