/*
 * Chooses which theme the audio manager plays as scenes start and the combined booster runs. The
 * manager outlives scenes, so its playing flag tells Start whether to play the saved theme or
 * alternate. With MainTheme_02 saved, the first scene plays it, the second fades to MainTheme and
 * saves that, and the next run opens with MainTheme.
 */
#include "game/audio/MusicController.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/boosters/Booster.h"

namespace kestrune {

void MusicController::OnCreate() {
  _currentThemeSave.emplace("currentTheme", MusicTheme::MainTheme_02);
  _currentTheme = _currentThemeSave->Value();
}

void MusicController::OnEnable() {
  connections_ += Booster::OnBoostActivated.Connect([this](BoostType type, bool isTrue) { SwitchTheme(type, isTrue); });
}

// The connected lambda captures this, so it must not outlast the enabled state.
void MusicController::OnDisable() { connections_.Clear(); }

void MusicController::Start() {
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  if (!audio->IsMusicPlaying()) {
    audio->PlayMusic(_currentTheme);
    return;
  }
  SwitchMainTheme();
  engine::log::Info("Switching music");
}

void MusicController::SwitchMainTheme() {
  AudioManager* audio = AudioManager::instance();
  if (_currentTheme == MusicTheme::MainTheme_02) {
    _currentTheme = MusicTheme::MainTheme;
    if (audio) audio->Switch(MusicTheme::MainTheme_02, MusicTheme::MainTheme);
  } else if (_currentTheme == MusicTheme::MainTheme) {
    _currentTheme = MusicTheme::MainTheme_02;
    if (audio) audio->Switch(MusicTheme::MainTheme, MusicTheme::MainTheme_02);
  }
  _currentThemeSave->SetValue(_currentTheme);
}

void MusicController::SwitchTheme(BoostType type, bool isTrue) {
  if (type != BoostType::PassiveAndTapIncome30x) return;
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  if (isTrue) {
    // _currentTheme keeps the main theme during a boost, so the end of the boost knows where to
    // return.
    audio->Switch(_currentTheme, MusicTheme::BoostTheme);
  } else {
    audio->Switch(MusicTheme::BoostTheme, _currentTheme);
  }
}

}  // namespace kestrune
