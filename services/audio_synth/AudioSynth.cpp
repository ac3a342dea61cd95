#include "services/audio_synth/AudioSynth.h"

#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "services/audio_synth/Dsp.h"
#include "services/audio_synth/Effects.h"
#include "services/audio_synth/Themes.h"

namespace audio_synth {

static_assert(kSampleRate == dsp::kRate);

std::string_view NameOf(Effect effect) {
  switch (effect) {
    case Effect::ClickSound: return "ClickSound";
    case Effect::UpgradeSound: return "UpgradeSound";
    case Effect::MoneyHoldSound: return "MoneyHoldSound";
    case Effect::MoneyGetSound: return "MoneyGetSound";
    case Effect::FollowersSound: return "FollowersSound";
    case Effect::BonusSound: return "BonusSound";
    case Effect::UpgradeObjectSound: return "UpgradeObjectSound";
    case Effect::PopupSound: return "PopupSound";
    case Effect::BlockSound: return "BlockSound";
    case Effect::NotEnoughMoneySound: return "NotEnoughMoneySound";
    case Effect::LogoSound: return "LogoSound";
    case Effect::BuildingSound: return "BuildingSound";
  }
  return "";
}

std::string_view NameOf(Theme theme) {
  switch (theme) {
    case Theme::MainTheme: return "MainTheme";
    case Theme::BoostTheme: return "BoostTheme";
    case Theme::MainTheme_02: return "MainTheme_02";
  }
  return "";
}

std::shared_ptr<const engine::AudioClip> SynthesizeEffect(Effect effect) {
  return engine::AudioClip::FromFloat(std::string(NameOf(effect)), kSampleRate, 1, RenderEffect(effect));
}

std::shared_ptr<const engine::AudioClip> SynthesizeTheme(Theme theme) {
  return engine::AudioClip::FromFloat(std::string(NameOf(theme)), kSampleRate, 1, RenderTheme(theme));
}

ClipLibrary SynthesizeAll() {
  // The themes are most of the work and independent of each other, so each gets a thread of its own
  // (or, where none can start, runs here when it is collected).
  std::array<std::future<std::shared_ptr<const engine::AudioClip>>, kThemeCount> themes;
  for (int i = 0; i < kThemeCount; ++i) {
    themes[static_cast<std::size_t>(i)] =
        std::async(std::launch::async | std::launch::deferred, SynthesizeTheme, static_cast<Theme>(i));
  }
  ClipLibrary library;
  for (int i = 0; i < kEffectCount; ++i) library.effects[static_cast<std::size_t>(i)] = SynthesizeEffect(static_cast<Effect>(i));
  for (int i = 0; i < kThemeCount; ++i) library.themes[static_cast<std::size_t>(i)] = themes[static_cast<std::size_t>(i)].get();
  return library;
}

namespace {

ClipLibrary Deferred() {
  ClipLibrary library;
  for (int i = 0; i < kEffectCount; ++i) {
    auto effect = static_cast<Effect>(i);
    library.effects[static_cast<std::size_t>(i)] =
        engine::AudioClip::Deferred(std::string(NameOf(effect)), kSampleRate, 1, dsp::Samples(EffectSeconds(effect)),
                                    [effect] { return RenderEffect(effect); });
  }
  for (int i = 0; i < kThemeCount; ++i) {
    auto theme = static_cast<Theme>(i);
    library.themes[static_cast<std::size_t>(i)] =
        engine::AudioClip::Deferred(std::string(NameOf(theme)), kSampleRate, 1, dsp::Samples(ThemeSeconds(theme)),
                                    [theme] { return RenderTheme(theme); });
  }
  return library;
}

// Background synthesis, waited for at exit so no thread outlives the clips.
std::vector<std::future<void>>& Workers() {
  static std::vector<std::future<void>> workers;
  return workers;
}

}  // namespace

const ClipLibrary& SharedLibrary() {
  static const ClipLibrary library = Deferred();
  return library;
}

void SynthesizeInBackground() {
  const ClipLibrary& library = SharedLibrary();
  auto& workers = Workers();
  if (!workers.empty()) return;
  // The themes are most of the work and independent of each other, so each gets a thread of its own;
  // the effects share one. Where no thread can start, the clips are made when first played.
  auto make = [](std::vector<std::shared_ptr<const engine::AudioClip>> clips) {
    return [clips = std::move(clips)] {
      for (const auto& clip : clips) clip->floatData();
    };
  };
  try {
    for (const auto& theme : library.themes) workers.push_back(std::async(std::launch::async, make({theme})));
    std::vector<std::shared_ptr<const engine::AudioClip>> effects(library.effects.begin(), library.effects.end());
    workers.push_back(std::async(std::launch::async, make(std::move(effects))));
  } catch (const std::system_error&) {
    // No thread to be had: what was not started is made when first played.
  }
}

}  // namespace audio_synth
