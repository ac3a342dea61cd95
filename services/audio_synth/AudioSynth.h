#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

// The game ships no sound files: every effect and theme is synthesized at start-up.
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

ClipLibrary SynthesizeAll();
// Synthesized on first use and shared for the rest of the run.
const ClipLibrary& SharedLibrary();
// Headless runs hear nothing: with this set before the first SharedLibrary, its themes are silence of
// their true length, which is all the null back end reads, and start-up skips most of the synthesis.
void SetSilentThemes(bool silent);

}  // namespace audio_synth
