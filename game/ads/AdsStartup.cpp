#include "game/ads/AdsStartup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CustomAnalytics.h"
#include "game/sdk/Plumix.h"
#include "services/ads/Mediation.h"
#include "services/analytics/EventLog.h"

namespace kestrune::ads {

void StartAdsAndAnalytics(engine::World& world, const std::filesystem::path& dataDir,
                          const std::filesystem::path& settingsDir) {
  SettingsResult<AdsSettings> adsRead = LoadAdsSettings(settingsDir / "ads.json");
  if (!adsRead.ok()) engine::log::Error("Ads settings: " + adsRead.error + "; using defaults");
  ReportMalformedAdIdentifiers(adsRead.settings);
  ads_mediation::mediation().Configure(adsRead.settings.network);
  InstallAdsSettings(std::move(adsRead.settings));

  SettingsResult<AnalyticsSettings> analyticsRead = LoadAnalyticsSettings(settingsDir / "analytics.json");
  if (!analyticsRead.ok()) engine::log::Error("Analytics settings: " + analyticsRead.error + "; using defaults");
  InstallAnalyticsSettings(std::move(analyticsRead.settings));
  analytics_sinks::SetAnalyticsDataDir(dataDir);

  world.AddAfterFirstSceneLoad([&world] {
    engine::Scene& scene = world.activeScene();
    scene.CreateObject("CustomAnalytics")->AddComponent<::ads::CustomAnalytics>();
    scene.CreateObject("Plumix")->AddComponent<plumix_sdk::Plumix>();
  });
}

void StartAdsAndAnalytics(engine::World& world, const std::filesystem::path& dataDir) {
  StartAdsAndAnalytics(world, dataDir, SettingsFolder());
}

}  // namespace kestrune::ads
