#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "services/ads/NetworkSettings.h"

namespace kestrune::ads {

// What identifies the game to the ad-mediation SDK and how the simulated network behaves:
// assets/settings/ads.json. The key and identifiers are never written to the log.
struct AdsSettings {
  std::string sdkKey;      // 86 letters, digits or underscores
  std::string interAd;     // ad-unit identifiers: 16 lower-case hexadecimal characters
  std::string rewardedAd;
  std::string bannerAd;
  float adsTimerOffset = 60.0f;  // seconds of the interstitial cadence
  ads_mediation::NetworkSettings network;
};

// What identifies the game to the analytics services: assets/settings/analytics.json.
struct AnalyticsSettings {
  std::string buildVersion = "1.0.0";
  std::string gameAnalyticsGameKey;
  std::string gameAnalyticsSecretKey;
  std::string byteBrewAppId;
  std::string byteBrewAppKey;
  std::string devKeyAppFly;
  std::string appIDAppFly;
};

// A file read: on any fault the defaults and the reason ("<file>: field \"x\" is ...").
template <class T>
struct SettingsResult {
  T settings;
  std::string error;
  bool ok() const { return error.empty(); }
};

SettingsResult<AdsSettings> ParseAdsSettings(const std::string& jsonText, const std::string& sourceName);
SettingsResult<AdsSettings> LoadAdsSettings(const std::filesystem::path& file);
SettingsResult<AnalyticsSettings> ParseAnalyticsSettings(const std::string& jsonText, const std::string& sourceName);
SettingsResult<AnalyticsSettings> LoadAnalyticsSettings(const std::filesystem::path& file);

// The names of the fields whose form is wrong ("sdkKey", "interAd", ...), in field order.
std::vector<std::string> MalformedAdIdentifiers(const AdsSettings& settings);
// Logs one error per malformed field, naming the field and the expected form but never the value.
// Answers whether every field was well formed.
bool ReportMalformedAdIdentifiers(const AdsSettings& settings);

// The settings the game runs with. Until Install is called (and after ResetStatics) the first use
// reads assets/settings/ads.json, logging what was wrong with it.
const AdsSettings& InstalledAdsSettings();
void InstallAdsSettings(AdsSettings settings);
// The same for assets/settings/analytics.json.
const AnalyticsSettings& InstalledAnalyticsSettings();
void InstallAnalyticsSettings(AnalyticsSettings settings);

// assets/settings of the source tree.
std::filesystem::path SettingsFolder();

}  // namespace kestrune::ads
