#pragma once
#include <array>
#include <filesystem>

#include "game/boosters/BoostType.h"
#include "game/core/DataReader.h"

namespace kestrune {

// One booster's designer data.
struct BoosterSettingsSO {
  BoostType Type = BoostType::EnergyBooster;
  int Price = 0;                 // hard currency, charged by the booster popup
  float ActiveTimeInSec = 60.0f;  // base running time
  float CooldownRV = 0.0f;       // default and reset value of the saved ad timer
  int multiply = 1;              // income multiplier reported at start and end
};

// The four boosters, indexed by BoostType.
using BoosterSettingsTable = std::array<BoosterSettingsSO, 4>;

// Reads {"Boosters": [{"Type": "EnergyBooster", ...}, ...]}: every type exactly once, prices and
// multipliers not negative, running times above zero.
hc_kestrune_core::DataResult<BoosterSettingsTable> LoadBoosterSettings(const std::filesystem::path& file);

}  // namespace kestrune
