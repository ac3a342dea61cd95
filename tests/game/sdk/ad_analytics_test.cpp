/*
 * Checks which events the ad analytics service sends on for each ad action. A test feeds action
 * parameters built by one helper into the service, then compares the text lines that reached
 * AppMetrica and AppsFlyer, in order. The fixture freezes the clock before it starts analytics, so
 * a test decides how much time passes between two actions. Ad numbers, retry counts and throttling
 * build up from call to call, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "game/sdk/AnalyticsAdsService.h"
#include "tests/game/sdk/AnalyticsFixture.h"

namespace {

using plumix_sdk::AbstractAdActionParams;
using plumix_sdk::AdActionResultType;
using plumix_sdk::AdType;
using plumix_sdk::Plumix;
using Lines = std::vector<std::string>;

class AdAnalyticsTest : public sdk_testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // Frozen before analytics starts, because the throttle cases compare gaps as close as 60 and
    // 61 seconds, and real time passing during the test would blur them.
    engine::services().clock().Freeze(std::chrono::system_clock::time_point(std::chrono::hours(480000)));
    StartAnalytics();
  }
  plumix_sdk::AnalyticsAdsService& ads() { return Plumix::GetAnalyticsManager().analyticsAdsService(); }
  // Mediation and network are the same throughout, so expected lines differ just by what a test
  // varies: type, placement, result or an added error or revenue.
  static AbstractAdActionParams Params(AdType type, std::string placement = "shop",
                                       AdActionResultType result = AdActionResultType::Success) {
    AbstractAdActionParams p;
    p.SetMediationName("AppLovin").SetAdType(type).SetActionResultType(result).SetPlacement(std::move(placement));
    p.SetAdNetworkName("Simulated");
    return p;
  }
};

TEST_F(AdAnalyticsTest, RetriesCountFailedLoadsAndACloseStartsTheNextAd) {
  AbstractAdActionParams failed = Params(AdType::RewardedVideo);
  failed.SetError(204, "no fill");
  ads().SendAdRequested(Params(AdType::RewardedVideo));
  // An error line carries the retry count from before that failure, so three failures read 0, 1, 2
  // and the load that follows reads 3.
  for (int i = 0; i < 3; ++i) ads().SendAdLoadFailed(failed);
  ads().SendAdLoaded(Params(AdType::RewardedVideo));
  ads().SendAdShow(Params(AdType::RewardedVideo));
  ads().SendAdClosed(Params(AdType::RewardedVideo));
  // After the close the next request is ad number 2, and its retry count is back at 0.
  ads().SendAdRequested(Params(AdType::RewardedVideo));
  EXPECT_EQ(AppMetricaEvents(),
            (Lines{"ad_reward_request med=AppLovin num=1 retry=0",
                   "ad_reward_response_error med=AppLovin num=1 retry=0 errcode=204 errtext=no fill",
                   "ad_reward_response_error med=AppLovin num=1 retry=1 errcode=204 errtext=no fill",
                   "ad_reward_response_error med=AppLovin num=1 retry=2 errcode=204 errtext=no fill",
                   "ad_reward_response med=AppLovin num=1 retry=3 ad_network=Simulated",
                   "ad_reward_show med=AppLovin num=1 placement=shop",
                   "ad_reward_close med=AppLovin num=1 placement=shop", "ad_reward_request med=AppLovin num=2 retry=0"}));
}

TEST_F(AdAnalyticsTest, NeededEventsAreThrottledPerMediationAndPlacement) {
  // Both calls in a case ask for the same ad type. A rewarded gap of exactly 60 s is still held
  // back and 61 s passes, while an interstitial passes at 20 s. Placements compare by case, so
  // "Shop" is not "shop", and a level notice lifts the throttle even after 1 s.
  struct Case {
    const char* what;
    AdType type;
    double gapSeconds;
    const char* secondPlacement;
    bool levelNoticeBetween;
    int sent;
  } cases[] = {
      {"rewarded 10 s apart", AdType::RewardedVideo, 10, "shop", false, 1},
      {"rewarded 60 s apart", AdType::RewardedVideo, 60, "shop", false, 1},
      {"rewarded 61 s apart", AdType::RewardedVideo, 61, "shop", false, 2},
      {"interstitial 10 s apart", AdType::Interstitial, 10, "shop", false, 1},
      {"interstitial 20 s apart", AdType::Interstitial, 20, "shop", false, 2},
      {"another placement", AdType::RewardedVideo, 1, "Shop", false, 2},
      {"a level notice between", AdType::RewardedVideo, 1, "shop", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh service and clock, or the needed event of the case before would
    // throttle this one.
    TearDown();
    SetUp();
    ads().SendAdNeeded(Params(c.type));
    engine::services().clock().Advance(std::chrono::duration<double>(c.gapSeconds));
    if (c.levelNoticeBetween) Plumix::NotifyLevelStart(1);
    ads().SendAdNeeded(Params(c.type, c.secondPlacement, AdActionResultType::NotAvailable));
    int sent = 0;
    // Adds one for each line that contains "_needed"; the level notice also puts a line of its own
    // in this list, which must not count.
    for (const std::string& e : AppMetricaEvents()) sent += e.find("_needed") != std::string::npos;
    EXPECT_EQ(sent, c.sent);
  }
  TearDown();
  SetUp();
  // The NotAvailable result is what turns into ad_in_cache=0.
  ads().SendAdNeeded(Params(AdType::Interstitial, "idle", AdActionResultType::NotAvailable));
  EXPECT_EQ(AppMetricaEvents(), (Lines{"ad_inter_needed med=AppLovin num=1 ad_in_cache=0 placement=idle"}));
}

TEST_F(AdAnalyticsTest, FullyWatchedAdsAreCountedAndAppsFlyerGetsItsMilestones) {
  // Six views pass the milestone at 5 and the sixth adds nothing for AppsFlyer; fifteen
  // interstitials hit 5, 10 and 15.
  for (int i = 0; i < 6; ++i) ads().SendAdFullyWatched(Params(AdType::RewardedVideo));
  for (int i = 0; i < 15; ++i) ads().SendAdFullyWatched(Params(AdType::Interstitial));
  EXPECT_EQ(engine::services().prefs().GetInt("Plumix.RewardedVideoCount"), 6);
  EXPECT_EQ(engine::services().prefs().GetInt("Plumix.InterstitialVideoCount"), 15);
  EXPECT_EQ(AppsFlyerEvents(),
            (Lines{"af_ad_reward5", "af_ad_interstitial5", "af_ad_interstitial10", "af_ad_interstitial15"}));
  int full = 0;
  // A match at position 0 is a prefix test, so just the lines that begin with this event name are
  // counted.
  for (const std::string& e : AppMetricaEvents()) full += e.rfind("ad_reward_full", 0) == 0;
  EXPECT_EQ(full, 6) << "AppMetrica hears of every one; interstitials send no watched event";
  EXPECT_EQ(ads().GetFullViewsCount(AdType::RewardedVideo), 6);
  // Banners have no count of full views, and asking for one throws instead of returning 0.
  EXPECT_THROW(ads().GetFullViewsCount(AdType::Banner), std::logic_error);
}

TEST_F(AdAnalyticsTest, BannersReportVisibilityAndImpressionsCarryTheirRevenue) {
  ads().SendAdRequested(Params(AdType::Banner, "bottom"));
  ads().SendAdLoaded(Params(AdType::Banner, "bottom"));
  ads().SendAdShow(Params(AdType::Banner, "bottom"));
  ads().SendAdClosed(Params(AdType::Banner, "bottom"));
  // A needed banner leaves no line in the expected list, unlike the other two ad types.
  ads().SendAdNeeded(Params(AdType::Banner, "bottom"));
  AbstractAdActionParams impression = Params(AdType::Banner, "bottom");
  // The two values part ways: the country goes into the AppMetrica line, the revenue to AppsFlyer,
  // where 0.02 is written as 0.020000.
  impression.SetRevenue(0.02).SetImpressionParameter("country", std::string("PT"));
  ads().SendAdImpressionReceived(impression);
  EXPECT_EQ(AppMetricaEvents(),
            (Lines{"ad_banner_request med=AppLovin", "ad_banner_response med=AppLovin num=1 retry=0 ad_network=Simulated",
                   "ad_banner_visible med=AppLovin visible=on placement=bottom",
                   "ad_banner_visible med=AppLovin visible=off placement=bottom",
                   "ad_banner_ilrd med=AppLovin country=PT num=2"}));
  EXPECT_EQ(AppsFlyerEvents(),
            (Lines{"ad_revenue ad_network=Simulated mediation=applovin_max revenue=0.020000 currency=USD"}));
  // The log keeps the mediation name as it was given, while the event sent to AppsFlyer has it as
  // applovin_max.
  EXPECT_TRUE(logs_.Contains("Send Event to AppsFlyer (Revenue SDK Connector): Mediation: AppLovin, AdNetwork: "
                             "Simulated, Revenue: 0.02"));
}

TEST_F(AdAnalyticsTest, MediationStartUpIsReported) {
  ads().SendMediationInit("AppLovin", "12.1");
  ads().SendMediationInitSuccess("AppLovin");
  ads().SendMediationInitFail("IronSource");
  EXPECT_EQ(AppMetricaEvents(), (Lines{"med_sdk_init med=AppLovin ver=12.1", "med_sdk_init_success med=AppLovin",
                                       "med_sdk_init_error med=IronSource"}));
}

}  // namespace
