#pragma once
#include <filesystem>
#include <string>

namespace ads_mediation {

// How the simulated network behaves; the "network" object of assets/settings/ads.json.
struct NetworkSettings {
  float initializeSeconds = 0.5f;  // from InitializeSdk to the initialised callback
  float fillRate = 1.0f;           // chance that a load finds an ad, 0..1
  float loadSeconds = 1.0f;        // from a load request to its loaded or failed callback
  bool failLoads = false;          // every load fails (to try the retry path)
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 15.0f;
  std::string networkName = "Simulated";
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
  double revenuePerImpression = 0.01;
};

// Settings read from a file; on any fault the defaults and the reason (file, field, what was wrong).
struct NetworkSettingsResult {
  NetworkSettings settings;
  std::string error;
  bool ok() const { return error.empty(); }
};

NetworkSettingsResult LoadNetworkSettings(const std::filesystem::path& file);
NetworkSettingsResult ParseNetworkSettings(const std::string& jsonText, const std::string& sourceName);

// assets/settings/<name> of the source tree.
std::filesystem::path DefaultSettingsFile(const std::string& name);

}  // namespace ads_mediation
