#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/anim/Color.h"
#include "game/core/DataReader.h"

namespace kestrune {

// The starting tap income and income per second.
struct IncomeValuesSO {
  double tapIncome = 1.0;
  double passiveIncome = 1.0;
};

// The designer values of the economy's scene components.
struct EconomyDesign {
  struct TapIncomeValues {
    float timerMax = 1.0f;
  } tapIncome;
  struct EnergyBarValues {
    float removeEnergyAmountPerTap = 10.0f;
    float restoreEnergyAmountInSec = 10.0f;
    engine::Color redColor{0.90f, 0.20f, 0.20f, 1.0f};
    engine::Color orangeColor{1.00f, 0.60f, 0.10f, 1.0f};
    engine::Color greenColor{0.25f, 0.80f, 0.30f, 1.0f};
  } energyBar;
  struct PassiveIncomeValues {
    engine::Color standartColor = engine::Color::White();
    engine::Color highlightedColor{1.0f, 0.85f, 0.2f, 1.0f};
  } passiveIncome;
  struct ClaimCoinsValues {
    int coinsSpawnAmount = 8;
    float coinsCircleRadius = 120.0f;
  } claimCoins;
};

using hc_kestrune_core::DataResult;

// Missing fields keep their defaults; a field of the wrong kind, a missing file or broken JSON fails
// with the file, the field and the reason.
DataResult<IncomeValuesSO> LoadIncomeValues(const std::filesystem::path& file);
DataResult<EconomyDesign> LoadEconomyDesign(const std::filesystem::path& file);

// The folder of the shipped data assets.
std::filesystem::path DataFolder();

}  // namespace kestrune
