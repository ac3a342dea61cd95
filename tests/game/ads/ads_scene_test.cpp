#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AdsStartup.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "services/ads/Mediation.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "tests/common/WorldFixture.h"

namespace {

// The real scenes with the shipped settings: a game scene carries the ad manager, shows the banner
// and, left untouched, shows an interstitial that is reported with the scene's location.
class AdsInGameSceneTest : public testing_support::WorldFixture {};

TEST_F(AdsInGameSceneTest, AnUntouchedGameSceneShowsTheBannerAndAnInterstitial) {
  scenes::RegisterGameScenes(world());
  kestrune::ads::StartAdsAndAnalytics(world(), {});
  world().Boot(scenes::kBoot);
  world().LoadSceneNow(scenes::kHouse);
  int shown = 0;
  engine::ScopedConnection counting = ads_mediation::mediation().Interstitial.OnAdDisplayedEvent.Connect(
      [&](const std::string&, const auto&) { ++shown; });

  Run(5.0);
  kestrune::ads::AdsManager* manager = kestrune::ads::AdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->adsTimerOffset, kestrune::ads::InstalledAdsSettings().adsTimerOffset);
  EXPECT_TRUE(ads_mediation::mediation().IsBannerVisible(manager->bannerAd));

  Run(2.5 * manager->adsTimerOffset);
  EXPECT_GE(shown, 1);
  bool reported = false;
  for (const auto& e : analytics_sinks::firebase().log().events()) {
    reported |= e.name == "ad_watched" && std::get<std::string>(e.params.at(0).value) == "House";
  }
  EXPECT_TRUE(reported);
}

}  // namespace
