#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/DataReader.h"
#include "game/upgrades/HardValueImprovementsType.h"

namespace kestrune {

struct HardValueImprovement {
  HardValueImprovementsType Type = HardValueImprovementsType::IncreasePassiveIncome;
  std::string Icon;
  int Percent = 0;          // announced for every level bought
  std::string Description;  // a note for designers; the game does not read it
  std::vector<int> Cost;    // hard currency per level, indexed by the current level
  bool Hidden = false;      // kept off the panel until the game applies it
};

struct HardValueUpgradeInfoSO {
  std::vector<HardValueImprovement> HardValueImprovements;

  // The first record of the type, or null.
  const HardValueImprovement* ReturnInfo(HardValueImprovementsType type) const;
};

// Reads {"HardValueImprovements": [{"Type", "Icon", "Percent", "Description", "Cost": [...], "Hidden"}]}.
// Percents and prices are whole numbers from 0.
hc_kestrune_core::DataResult<HardValueUpgradeInfoSO> LoadHardValueUpgradeInfo(const std::filesystem::path& file);

}  // namespace kestrune
