#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/audio/Sounds.h"
#include "game/boosters/BoostType.h"
#include "game/core/SavableValue.h"

namespace kestrune {

// Picks the music of a scene: the saved main theme at the start of a run, the other main theme on
// every later scene (saved under "currentTheme"), and the boost theme while the combined booster runs.
class MusicController final : public engine::Component {
 public:
  MusicTheme currentTheme() const { return _currentTheme; }

  // Alternates the two main themes with a cross-fade and saves the new one; any other theme stays.
  void SwitchMainTheme();
  // Follows PassiveAndTapIncome30x only: to the boost theme when it starts, back when it ends.
  void SwitchTheme(BoostType type, bool isTrue);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::optional<hc_kestrune_core::SavableValue<MusicTheme>> _currentThemeSave;
  MusicTheme _currentTheme = MusicTheme::MainTheme_02;
  engine::Connections connections_;
};

}  // namespace kestrune
