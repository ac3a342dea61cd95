/*
 * Checks when the manager lets interstitials, rewarded ads and the banner on screen, and how it
 * retries failed loads. An interstitial that starts by itself needs two things at once: the gate
 * read through adsTimer has run down, and the screen has gone untouched for the offset. The tests
 * therefore hold a finger down while the gate opens, then release it and count frames. Shows are
 * counted from the network's display event, which arrives a frame after the show.
 */
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using kestrune::ads::AdsManager;

class AdsManagerTest : public ads_testing::AdsFixture {
 protected:
  // Counts interstitials that reached the screen.
  void CountShows() {
    shows_ = network().Interstitial.OnAdDisplayedEvent.Connect([this](const std::string&, const auto&) { ++shown_; });
  }
  // A Down without an Up leaves the pointer pressed over all following frames, until Release.
  void Hold() { engine::input().Apply({engine::PointerEventType::Down, {0.5f, 0.5f}}); }
  void Release() { engine::input().Apply({engine::PointerEventType::Up, {0.5f, 0.5f}}); }

  int shown_ = 0;
  engine::ScopedConnection shows_;
};

TEST(AdsRetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
  struct Case {
    int failures;
    float seconds;
  };
  // The delay is 2 to the power of the failures, capped at 64: 5 gives 32, 6 gives 64, and 7 would
  // give 128 but stays at 64. The case of 40 checks that a long run of failures does not overflow
  // the result.
  for (Case c : {Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{4, 16}, Case{5, 32}, Case{6, 64}, Case{7, 64}, Case{40, 64}}) {
    EXPECT_EQ(AdsManager::RetryDelaySeconds(c.failures), c.seconds) << c.failures << " failures";
  }
}

TEST_F(AdsManagerTest, FailedLoadsRetryWithTheBackOffUntilOneSucceeds) {
  ads_mediation::NetworkSettings failing = ads_testing::TestNetwork();
  failing.failLoads = true;
  network().Configure(failing);
  std::vector<double> failedAt;
  engine::ScopedConnection failures = network().Interstitial.OnAdLoadFailedEvent.Connect(
      [&](const std::string&, const auto&) { failedAt.push_back(world().time().time); });
  AdsManager* manager = AddManager(30.0f);

  // The first eight failures need about 194 s: 0.75 s to the first, then gaps of 2.5, 4.5, 8.5,
  // 16.5, 32.5, 64.5 and 64.5 s.
  Step(200.0);
  ASSERT_GE(failedAt.size(), 8u);
  const float load = failing.loadSeconds;
  for (std::size_t i = 1; i < 8; ++i) {
    // A gap is the delay after failure i plus the load that fails next, for example 4 + 0.5 s
    // after the second. Two frames of slack allow for timers that are noticed on the following
    // frame.
    double expected = AdsManager::RetryDelaySeconds(static_cast<int>(i)) + load;
    EXPECT_NEAR(failedAt[i] - failedAt[i - 1], expected, 2 * kDt) << "after failure " << i;
  }
  EXPECT_EQ(manager->interstitialLoadAttempt(), static_cast<int>(failedAt.size()));
  EXPECT_EQ(manager->rewardedLoadAttempt(), static_cast<int>(failedAt.size())) << "each kind keeps its own count";

  network().Configure(ads_testing::TestNetwork());
  // The longest wait for a retry is 64 s and the load takes 0.5 s, so 65 s is enough for one
  // success, which sets the counts back to 0.
  Step(65.0);
  EXPECT_EQ(manager->interstitialLoadAttempt(), 0);
  EXPECT_EQ(manager->rewardedLoadAttempt(), 0);
  EXPECT_TRUE(manager->IsInterstitialReady());
  EXPECT_TRUE(manager->IsRewardedReady());
}

TEST_F(AdsManagerTest, AHeldFingerNeverLetsAnInterstitialStart) {
  CountShows();
  AddManager(5.0f);
  Hold();
  Step(120.0);
  EXPECT_EQ(shown_, 0);
  Release();
  Step(5.25);  // the network reports the display on the frame after the show
  EXPECT_EQ(shown_, 1) << "five untouched seconds with the gate long open";
}

TEST_F(AdsManagerTest, ExactlyTheIdleTimeShowsOneAndTheNextWaitsForTheGate) {
  CountShows();
  AdsManager* manager = AddManager(10.0f);
  Hold();
  // 11 s opens the 10 s gate while the finger blocks the show, so after the release the idle time
  // alone decides.
  Step(11.0);
  Release();
  // 10 s at 1/8 s a frame is 80 frames: after 79 nothing is shown, and the 80th brings the ad.
  const int idleFrames = static_cast<int>(10.0f / kDt);
  StepFrames(idleFrames - 1);
  EXPECT_FALSE(network().shownAd().has_value());
  StepFrames(1);
  ASSERT_TRUE(network().shownAd().has_value());
  EXPECT_EQ(network().shownAd()->info.format, ads_mediation::AdFormat::Interstitial);
  EXPECT_TRUE(std::isinf(manager->adsTimer())) << "the gate is shut while the ad is on screen";
  StepFrames(1);
  EXPECT_EQ(shown_, 1);

  // The ad lasts 2 s; its hiding restarts the gate, so the idle try 10 s after the show is too early.
  Step(10.0);
  EXPECT_EQ(shown_, 1);
  EXPECT_GT(manager->adsTimer(), 0.0f);
  // The second idle try falls 20 s after the first show, well past the gate, which reopens at
  // about 12 s.
  Step(10.0);
  EXPECT_EQ(shown_, 2);
}

TEST_F(AdsManagerTest, ARewardedAdHoldsInterstitialsBackForTheOffset) {
  CountShows();
  AdsManager* manager = AddManager(10.0f);
  // The finger stays down for the whole test, so an interstitial can come only from the direct
  // calls below.
  Hold();
  Step(20.0);
  ASSERT_LE(manager->adsTimer(), 0.0f);

  manager->ShowRewardedAd();
  EXPECT_EQ(manager->adsTimer(), 10.0f);
  Step(3.5);  // the rewarded ad plays to its end and pays
  // 3.5 s of the 10 s have passed, so the gate refuses a direct call as well.
  manager->ShowInterstitial();
  Step(0.25);
  EXPECT_EQ(shown_, 0);
  // By now 13.75 s have passed since the rewarded ad was requested, so the gate is open again.
  Step(10.0);
  manager->ShowInterstitial();
  Step(0.25);
  EXPECT_EQ(shown_, 1);
}

TEST_F(AdsManagerTest, ThePayOutPutsTheTimeScaleBack) {
  AdsManager* manager = AddManager(10.0f);
  UntilLoaded();
  manager->ShowRewardedAd();
  // The ad has to play on while the scale is 0, or the pay-out that restores it would not come.
  world().time().timeScale = 0.0f;
  Step(3.5);
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(AdsManagerTest, AFailedInterstitialDisplayLeavesTheGateShut) {
  CountShows();
  AdsManager* manager = AddManager(5.0f);
  Hold();
  Step(6.0);
  // A rewarded ad already on the network's screen makes the interstitial's display fail.
  network().ShowRewardedAd(manager->rewardedAd);
  manager->ShowInterstitial();
  Step(1.0);
  EXPECT_EQ(shown_, 0);
  // The gate was shut for the show, and an ad that was not displayed has no hiding to restart it.
  EXPECT_TRUE(std::isinf(manager->adsTimer()));
  EXPECT_TRUE(manager->IsInterstitialReady()) << "the next one was loaded";
}

TEST_F(AdsManagerTest, TheBannerShowsAtTheBottomWhileTheSceneLives) {
  AdsManager* manager = AddManager(10.0f);
  std::string banner = manager->bannerAd;
  UntilLoaded();
  EXPECT_TRUE(network().IsBannerVisible(banner));
  engine::GameObject* strip = world().Find("AdMediation/AdBanner." + banner);
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(strip->rect().anchorMin.y, 0.0f);
  EXPECT_EQ(strip->GetComponent<engine::ui::Image>()->color.a, 0.0f) << "transparent background";

  // The strip hangs under AdMediation and not under the manager, so it outlives the manager and
  // can still be asked whether it is active.
  world().Destroy(&manager->gameObject());
  StepFrames(1);
  EXPECT_FALSE(strip->activeSelf());
}

}  // namespace
