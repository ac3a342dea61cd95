/*
 * Reads the economy's starting values and designer settings from JSON into structs that already
 * hold their defaults. Each loader opens the file through a reader, lets it overwrite the fields
 * one by one, and hands the struct back through the reader's Finish. Reading the nested settings
 * goes section by section, and a section that yields no pointer leaves its group of defaults
 * untouched.
 */
#include "game/economy/EconomyData.h"

#include "engine/core/Services.h"
#include "game/core/DataReader.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

using Json = nlohmann::json;

using Reader = hc_kestrune_core::DataReader;

template <class T>
DataResult<T> Finish(const Reader& reader, T value) {
  return reader.Finish(std::move(value));
}

}  // namespace

DataResult<IncomeValuesSO> LoadIncomeValues(const std::filesystem::path& file) {
  Reader reader(file);
  IncomeValuesSO values;
  Json root;
  if (reader.Open(root)) {
    // These fields sit at the top level of the file, hence the empty prefix; nested fields pass
    // their section name and a dot.
    reader.Number(root, "", "tapIncome", values.tapIncome);
    reader.Number(root, "", "passiveIncome", values.passiveIncome);
  }
  // Reached even when the file did not open, so success and failure leave by the same path and the
  // reader decides the result.
  return Finish(reader, values);
}

DataResult<EconomyDesign> LoadEconomyDesign(const std::filesystem::path& file) {
  Reader reader(file);
  EconomyDesign d;
  Json root;
  if (reader.Open(root)) {
    if (const Json* s = reader.Section(root, "TapIncome")) reader.Duration(*s, "TapIncome.", "timerMax", d.tapIncome.timerMax);
    if (const Json* s = reader.Section(root, "EnergyBar")) {
      reader.Number(*s, "EnergyBar.", "removeEnergyAmountPerTap", d.energyBar.removeEnergyAmountPerTap);
      reader.Number(*s, "EnergyBar.", "restoreEnergyAmountInSec", d.energyBar.restoreEnergyAmountInSec);
      reader.Colour(*s, "EnergyBar.", "redColor", d.energyBar.redColor);
      reader.Colour(*s, "EnergyBar.", "orangeColor", d.energyBar.orangeColor);
      reader.Colour(*s, "EnergyBar.", "greenColor", d.energyBar.greenColor);
    }
    if (const Json* s = reader.Section(root, "PassiveIncome")) {
      reader.Colour(*s, "PassiveIncome.", "standartColor", d.passiveIncome.standartColor);
      reader.Colour(*s, "PassiveIncome.", "highlightedColor", d.passiveIncome.highlightedColor);
    }
    if (const Json* s = reader.Section(root, "ClaimCoins")) {
      reader.Integer(*s, "ClaimCoins.", "coinsSpawnAmount", d.claimCoins.coinsSpawnAmount);
      reader.Number(*s, "ClaimCoins.", "coinsCircleRadius", d.claimCoins.coinsCircleRadius);
    }
  }
  return Finish(reader, d);
}

std::filesystem::path DataFolder() { return engine::services().assetsDir() / "data"; }

}  // namespace kestrune
