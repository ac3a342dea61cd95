/*
 * Defines the game's states and the table of their names, which GameManager uses to check and log
 * a state.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune::managers {

enum class GameState { None, LoadingMainMenu, MainMenu, SettingsMenu, Game, Victory, Defeat };

}  // namespace kestrune::managers

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::managers::GameState> {
  // Names stand in enumerator order: MainMenu is 2 and names[2] is "MainMenu". A new state needs
  // its name at the same position and a larger array size.
  static constexpr std::array<std::string_view, 7> names{"None",  "LoadingMainMenu", "MainMenu", "SettingsMenu",
                                                         "Game",  "Victory",         "Defeat"};
};
