/*
 * Reads the ads and analytics settings, installs them, and only then sets up the objects and
 * services that read them back; a fault in a settings file is logged and start-up goes on with
 * defaults.
 */
#include "game/ads/AdsStartup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CustomAnalytics.h"
#include "game/sdk/SdkStartup.h"
#include "services/ads/Mediation.h"
#include "services/analytics/EventLog.h"

namespace kestrune::ads {

void StartAdsAndAnalytics(engine::World& world, const std::filesystem::path& dataDir,
                          const std::filesystem::path& settingsDir) {
  SettingsResult<AdsSettings> adsRead = LoadAdsSettings(settingsDir / "ads.json");
  if (!adsRead.ok()) engine::log::Error("Ads settings: " + adsRead.error + "; using defaults");
  ReportMalformedAdIdentifiers(adsRead.settings);
  // Must come before the settings are moved into InstallAdsSettings, which leaves adsRead.settings
  // unspecified.
  ads_mediation::mediation().Configure(adsRead.settings.network);
  InstallAdsSettings(std::move(adsRead.settings));

  SettingsResult<AnalyticsSettings> analyticsRead = LoadAnalyticsSettings(settingsDir / "analytics.json");
  if (!analyticsRead.ok()) engine::log::Error("Analytics settings: " + analyticsRead.error + "; using defaults");
  InstallAnalyticsSettings(std::move(analyticsRead.settings));
  analytics_sinks::SetAnalyticsDataDir(dataDir);

  // The hook holds the world by reference, so the world must outlive it. Analytics settings are
  // installed above because CustomAnalytics reads them as soon as it is created.
  world.AddAfterFirstSceneLoad([&world] {
    world.activeScene().CreateObject("CustomAnalytics")->AddComponent<::ads::CustomAnalytics>();
  });
  plumix_sdk::StartSdk(world, settingsDir / "plumix.json");
}

void StartAdsAndAnalytics(engine::World& world, const std::filesystem::path& dataDir) {
  StartAdsAndAnalytics(world, dataDir, SettingsFolder());
}

}  // namespace kestrune::ads
