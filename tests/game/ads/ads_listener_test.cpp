/*
 * Arms listeners for rewarded ads, plays or cuts short the ad on the test network, and checks who
 * is paid. A request through ShowReward arms a listener, and the pay-out at the end of an ad goes
 * to the one armed last. receiveRewardEvent fills paid_ with listener names, the class-wide
 * OnRewardWatched counts into watched_, and the analytics trace shows what was reported. A request
 * can show an ad only after UntilLoaded; an earlier one arms the listener and does nothing more.
 */
#include "game/ads/AdsListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using kestrune::ads::AdsListener;
using kestrune::ads::AdsManager;
using ::ads::PlacementType;

class AdsListenerTest : public ads_testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    AddAnalytics();
    // The longest test here runs 6.5 s, so with an offset of 10 s no interstitial comes up by
    // itself and takes the screen.
    manager_ = AddManager(10.0f);
    // The event belongs to the class and not to one listener, so watched_ counts pay-outs whoever
    // receives them.
    connections_ += AdsListener::OnRewardWatched.Connect([this] { ++watched_; });
  }

  AdsListener* AddListener(const std::string& name, PlacementType placement) {
    auto* listener = scene().CreateObject(name)->AddComponent<AdsListener>();
    listener->placementType = placement;
    // The name is captured by value because the handler runs long after this call has returned.
    connections_ += listener->receiveRewardEvent.Connect([this, name] { paid_.push_back(name); });
    return listener;
  }
  // The rewarded ad on screen plays to its end.
  void WatchToTheEnd() { Step(3.5); }
  // Counts the trace lines that begin with needle. A match further along a line does not count, so
  // needle has to start with the service name.
  int Count(const std::string& needle) {
    auto trace = ads_testing::AnalyticsTrace();
    return static_cast<int>(std::count_if(trace.begin(), trace.end(),
                                          [&](const std::string& line) { return line.find(needle) == 0; }));
  }

  AdsManager* manager_ = nullptr;
  std::vector<std::string> paid_;
  int watched_ = 0;
  engine::Connections connections_;
};

TEST_F(AdsListenerTest, TheLaterRequestTakesThePayOut) {
  AdsListener* a = AddListener("A", PlacementType::BuyBooster);
  AdsListener* b = AddListener("B", PlacementType::Coins);
  UntilLoaded();
  a->ShowReward("booster");
  b->ShowReward("reward");  // no second ad is ready yet: only the arming changes
  EXPECT_FALSE(a->isTrigger());
  EXPECT_TRUE(b->isTrigger());
  // 3.5 s covers the 3 s a rewarded ad lasts in TestNetwork and leaves four frames for the
  // pay-out.
  WatchToTheEnd();

  EXPECT_EQ(paid_, std::vector<std::string>{"B"});
  EXPECT_EQ(watched_, 1);
  EXPECT_FALSE(b->isTrigger());
  EXPECT_EQ(Count("GameAnalytics ad RewardReceived(ad_type:text=RewardedVideo, ad_sdk_name:text=, placement:text=Coins)"), 1);
  EXPECT_EQ(Count("Firebase event ad_watched("), 1);
  auto trace = ads_testing::AnalyticsTrace();
  auto firebase = std::find_if(trace.begin(), trace.end(), [](auto& l) { return l.find("Firebase") == 0; });
  ASSERT_NE(firebase, trace.end());
  // The type is the text given to b->ShowReward, not A's "booster". The comma ends the match, so
  // "rewarded" would not pass.
  EXPECT_NE(firebase->find("ad_type:text=reward,"), std::string::npos) << *firebase;
}

TEST_F(AdsListenerTest, APayOutWithNoArmedListenerPaysNothing) {
  AddListener("A", PlacementType::BuyBooster);
  UntilLoaded();
  // The ad is requested from the manager directly, so no listener is armed when the pay-out
  // arrives.
  manager_->ShowRewardedAd();
  WatchToTheEnd();
  EXPECT_TRUE(paid_.empty());
  EXPECT_EQ(watched_, 0);
  EXPECT_EQ(Count("Firebase event ad_watched("), 0);
}

TEST_F(AdsListenerTest, ARequestWithNoAdReadyIsReportedButShowsAndPaysNothing) {
  AdsListener* a = AddListener("A", PlacementType::None);
  // One frame lets the manager start, but an ad needs 0.25 s of initialising and 0.5 s of loading.
  StepFrames(1);
  ASSERT_FALSE(manager_->IsRewardedReady());
  a->ShowReward("afkIncomePopup");
  EXPECT_TRUE(a->isTrigger());
  EXPECT_EQ(Count("ByteBrew custom ads_started(ad_type:text=rewarded, placement:text=None, result:text=start)"), 1);
  EXPECT_EQ(Count("GameAnalytics design rv_start_None()"), 1);
  // An ad finishes loading within these 5 s, which shows that the earlier request was not queued
  // for it.
  Step(5.0);
  EXPECT_FALSE(network().shownAd().has_value());
  EXPECT_TRUE(paid_.empty());
}

TEST_F(AdsListenerTest, AnArmedListenerIsPaidEvenAfterItsObjectWasHidden) {
  AdsListener* a = AddListener("A", PlacementType::DailyX2);
  UntilLoaded();
  a->ShowReward("reward");
  a->gameObject().SetActive(false);
  WatchToTheEnd();
  EXPECT_EQ(paid_, std::vector<std::string>{"A"});
}

TEST_F(AdsListenerTest, AHiddenArmedListenerLosesItsTurnToANewerRequest) {
  AdsListener* a = AddListener("A", PlacementType::BuyBooster);
  AdsListener* b = AddListener("B", PlacementType::Coins);
  StepFrames(1);
  a->ShowReward("booster");  // nothing is ready: A stays armed, and is then hidden
  a->gameObject().SetActive(false);
  // The first ad loads only now, after A was armed and hidden. B's request has to disarm A even
  // though A is inactive, or one ad would pay both.
  UntilLoaded();
  b->ShowReward("reward");
  WatchToTheEnd();
  EXPECT_EQ(paid_, std::vector<std::string>{"B"}) << "one ad pays one reward";
  EXPECT_EQ(watched_, 1);
}

TEST_F(AdsListenerTest, ASkippedAdPaysNothingAndTheListenerStaysArmed) {
  AdsListener* a = AddListener("A", PlacementType::BuyBooster);
  UntilLoaded();
  a->ShowReward("booster");
  Step(1.0);
  // The ad is closed 1 s into its 3 s, before the reward is earned.
  network().CloseAd();
  // Leaves time for the next rewarded ad to load, which takes 0.5 s; the second show below depends
  // on it.
  Step(1.0);
  EXPECT_TRUE(paid_.empty());
  EXPECT_TRUE(a->isTrigger());

  manager_->ShowRewardedAd();
  WatchToTheEnd();
  EXPECT_EQ(paid_, std::vector<std::string>{"A"}) << "a later pay-out reaches the still armed listener";
}

TEST_F(AdsListenerTest, TheDirectButtonShowsAnAdWithoutArming) {
  auto* button = scene().CreateObject("WatchButton")->AddComponent<engine::ui::Button>();
  AdsListener* a = AddListener("A", PlacementType::LoseWheel);
  a->rvButton = button;
  UntilLoaded();
  button->onClick.Raise();
  EXPECT_TRUE(network().shownAd().has_value());
  EXPECT_FALSE(a->isTrigger());
  // The start is still reported with the listener's own placement, although the button does not
  // arm it.
  EXPECT_EQ(Count("ByteBrew custom ads_started(ad_type:text=rewarded, placement:text=LoseWheel, result:text=start)"), 1);
  WatchToTheEnd();
  EXPECT_TRUE(paid_.empty());
}

}  // namespace
