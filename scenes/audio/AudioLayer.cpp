#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicController.h"
#include "game/audio/SoundManager.h"
#include "game/audio/settings/ButtonVibration.h"
#include "game/audio/settings/TextSize.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/audio/SettingsPanel.h"
#include "scenes/location/Layers.h"
#include "services/audio_synth/AudioSynth.h"

namespace scenes {
namespace {

static_assert(audio_synth::kEffectCount == 12 && audio_synth::kThemeCount == 3);

// The designer's mix: effects at the usual level, the hold blip (heard about twice a second while
// the screen is held) a little under it; themes keep their pitch so that the key never wanders.
std::vector<Sound> SoundRows(const audio_synth::ClipLibrary& clips) {
  std::vector<Sound> rows;
  for (int i = 0; i < audio_synth::kEffectCount; ++i) {
    Sound row;
    row.sound = static_cast<Sounds>(i);
    row.clip = clips.effect(static_cast<audio_synth::Effect>(i));
    if (row.sound == Sounds::MoneyHoldSound) row.volume = 0.5f;
    rows.push_back(row);
  }
  return rows;
}

std::vector<Music> MusicRows(const audio_synth::ClipLibrary& clips) {
  constexpr std::array<MusicTheme, 3> kThemes{MusicTheme::MainTheme, MusicTheme::BoostTheme, MusicTheme::MainTheme_02};
  std::vector<Music> rows;
  for (MusicTheme theme : kThemes) {
    Music row;
    row.music = theme;
    row.clip = clips.theme(static_cast<audio_synth::Theme>(static_cast<int>(theme)));
    row.randomPitch = 0.0f;
    row.loop = true;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void AddAudioManager(engine::Scene& scene) {
  const audio_synth::ClipLibrary& clips = audio_synth::SharedLibrary();
  engine::GameObject* object = scene.CreateObject("AudioManager");
  auto* manager = object->AddComponent<AudioManager>();
  // The audio manager's object lives across scenes, so the text size it keeps holds everywhere.
  object->AddComponent<kestrune::TextSize>();
  manager->sounds = SoundRows(clips);
  manager->musics = MusicRows(clips);
}

void AddMusicController(engine::GameObject* parent) {
  parent->AddChild("MusicController")->AddComponent<kestrune::MusicController>();
}

void AddClickFeedback(engine::GameObject* buttonObject) { buttonObject->AddComponent<kestrune::ButtonVibration>(); }

void AddClickFeedbackToEveryButton(engine::Scene& scene) {
  for (engine::ui::Button* button : scene.FindObjectsOfType<engine::ui::Button>(true)) {
    engine::GameObject& object = button->gameObject();
    if (!object.GetComponent<kestrune::ButtonVibration>()) AddClickFeedback(&object);
  }
}

void AddAudioLayer(LocationContext& context) {
  AddAudioManager(*context.scene);
  AddMusicController(context.managers);
  context.managers->AddChild("SoundManager")->AddComponent<kestrune::managers::SoundManager>();
  AddSettingsPanel(context);
}

}  // namespace scenes
