/*
 * Runs one input through the economy, upgrade, booster, ads, analytics and catalogue readers.
 * Readers that take a path share one scratch file, and those that take text get the same bytes as
 * a string. Results are dropped, so a run reports nothing but crashes and sanitizer findings.
 */
#include <string>

#include "fuzz/FuzzFile.h"
#include "game/ads/AdsSettings.h"
#include "game/boosters/BoosterSettingsSO.h"
#include "game/economy/EconomyData.h"
#include "game/upgrades/UpgradeData.h"
#include "services/iap/Catalogue.h"

// One input through every reader of designer JSON: each must refuse what it cannot use, never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = WriteScratch(data, size, ".json");
  // Built from pointer and length, because the input has no terminator and may hold zero bytes.
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)kestrune::LoadEconomyDesign(file);
  (void)kestrune::LoadIncomeValues(file);
  (void)kestrune::LoadObjectUpgradeInfos(file);
  (void)kestrune::LoadObjectIcons(file);
  (void)kestrune::LoadUpgradeLayout(file);
  (void)kestrune::LoadObjectUpgradeCosts(file, file.parent_path() / "no_tables_here");
  (void)kestrune::LoadBoosterSettings(file);
  (void)kestrune::ads::ParseAdsSettings(text, "fuzz");
  (void)kestrune::ads::ParseAnalyticsSettings(text, "fuzz");
  (void)iap::ParseCatalogue(text, "fuzz");
  return 0;
}
