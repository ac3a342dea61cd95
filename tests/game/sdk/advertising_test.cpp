/*
 * Drives the advertising manager against a fake ad network. A test asks the manager to show or
 * hide an ad, the matching fake module opens it at once and raises its notice, and the test then
 * raises the later notices itself, such as the close or the watched one. The manager's answers are
 * collected through callbacks and its analytics calls through a recorder. The fake service has to
 * be registered before the facade is created, since the first frames after that initialize the
 * manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/sdk/AnalyticsAdsService.h"
#include "game/sdk/advertising/AdModules.h"
#include "game/sdk/advertising/AdvertisingManager.h"
#include "tests/game/sdk/SdkFixture.h"

namespace {

using namespace plumix_sdk::module::advertising;
using plumix_sdk::AdActionResultType;
using plumix_sdk::AdType;
using plumix_sdk::Plumix;

// Modules of a fake network: each show opens at once; what is available is up to the test.
template <class Base>
class FakeFullScreen : public Base {
 public:
  bool available = true;
  // Counts the shows that reached the module, which tells a request the manager refused from one
  // that it passed on.
  int shows = 0;
  void AdNeeded(const std::string& placement) override {
    // The base is a template parameter, so its members are found only through this->; without it
    // the names would not compile.
    this->Invoke_OnAdNeeded(this->CreateAdActionParameters(AdActionResultType::Success, placement));
  }
  // Raises the show notice inside the show call itself, so a test needs no frames between asking
  // for an ad and finding it open.
  void Open(const std::string& placement) {
    ++shows;
    this->Invoke_OnAdShow(this->CreateAdActionParameters(AdActionResultType::Success, placement));
  }
};
class FakeInterstitial final : public FakeFullScreen<InterstitialModuleImplementor> {
 public:
  bool IsInterstitialAvailable() const override { return available; }
  void ShowInterstitial(const std::string& placement) override {
    // The base class does its own part first, and the notice that the ad is open follows.
    InterstitialModuleImplementor::ShowInterstitial(placement);
    Open(placement);
  }
};
class FakeRewarded final : public FakeFullScreen<RewardedVideoModuleImplementor> {
 public:
  bool IsVideoAvailable() const override { return available; }
  void ShowVideo(const std::string& placement) override {
    RewardedVideoModuleImplementor::ShowVideo(placement);
    Open(placement);
  }
};
class FakeBanner final : public BannerModuleImplementor {
 public:
  // There is no switch for tests here, the answer is the flag kept by the base class, which is why
  // a test raises a load notice before it shows a banner.
  bool IsBannerAvailable() const override { return isBannerReadyToShow; }
  void ShowBanner(const std::string& placement) override {
    BannerModuleImplementor::ShowBanner(placement);
    Invoke_OnAdShow(CreateAdActionParameters(AdActionResultType::Success, placement));
  }
  void HideBanner() override {
    BannerModuleImplementor::HideBanner();
    // Hiding takes no placement, so the notice uses the one held in the base class.
    Invoke_OnAdHide(CreateAdActionParameters(AdActionResultType::Success, cachedPlacement));
  }
};

class FakeAdService final : public IAdvertisingService {
 public:
  FakeAdService() {
    // The modules are members and already built when this body runs, so their addresses can be
    // used. The class is final, so the virtual call made here reaches this class's own list.
    for (EventAdsImplementor* m : SupportedAdsModules()) m->advertisingService = this;
  }
  int Priority() const override { return 0; }
  // Success is reported from inside the call, so start-up does not have to wait for this service.
  void Initialize(bool) override { OnServiceInitialized.Raise(this, plumix_sdk::InitializationStatus::Success); }
  bool IsSupportedByCurrentPlatform() const override { return true; }
  std::string ServiceName() const override { return "Editor"; }
  std::string ServiceVersion() const override { return "1.0"; }
  // The pointers lead to members of this service and are good only as long as it lives; the
  // fixture holds it in a shared pointer.
  std::vector<EventAdsImplementor*> SupportedAdsModules() override { return {&banner, &interstitial, &rewarded}; }
  void ValidateIntegration() override { ++validations; }

  FakeBanner banner;
  FakeInterstitial interstitial;
  FakeRewarded rewarded;
  int validations = 0;
};

// Keeps the ad analytics calls of one ad type.
class RecordingAds final : public plumix_sdk::IAnalyticsAds {
 public:
  void SendAdNeeded(const plumix_sdk::IAdActionParams&) override { calls.push_back("needed"); }
  void SendAdShow(const plumix_sdk::IAdActionParams&) override { calls.push_back("show"); }
  void SendAdClosed(const plumix_sdk::IAdActionParams& p) override {
    calls.push_back(std::string("closed ") + plumix_sdk::AdActionResultTypeName(p.ActionResultType()));
  }
  void SendAdFullyWatched(const plumix_sdk::IAdActionParams&) override { calls.push_back("watched"); }
  std::vector<std::string> calls;
};

class AdvertisingTest : public sdk_testing::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    service_ = std::make_shared<FakeAdService>();
    // Has to come before CreateFacade, because the manager takes up its services during the frames
    // that follow.
    AdvertisingSettingsServices().push_back(service_);
    rewardedAds_ = std::make_shared<RecordingAds>();
    // Added for rewarded videos alone, so banner and interstitial actions do not show up in the
    // recorder.
    Plumix::GetAnalyticsManager().analyticsAdsService().AddAnalyticsAds(rewardedAds_, AdType::RewardedVideo);
    CreateFacade();
    Frames(2);
    ASSERT_TRUE(manager().IsInitialized());
  }
  AdvertisingManager& manager() { return Plumix::GetAdvertisingManager(); }
  // The callback keeps a reference to the vector, which therefore has to outlive every answer
  // still to come, including a late second one.
  AdCallback Into(std::vector<AdActionResultType>& out) {
    return [&out](AdActionResultType r) { out.push_back(r); };
  }

  std::shared_ptr<FakeAdService> service_;
  std::shared_ptr<RecordingAds> rewardedAds_;
};

TEST_F(AdvertisingTest, ARewardedCloseWaitsBrieflyForTheWatchedNoticeAndALateOneStillRewards) {
  // A close without a watched notice is not answered at once. At 0.2 s the notice still makes the
  // answer Success; at 0.8 s the wait is over, so Skip has been given and Success follows as a
  // second answer. The reward is raised once in both cases.
  struct Case {
    const char* what;
    double noticeAfter;  // seconds after the close; < 0: no notice
    std::vector<AdActionResultType> answers;
    int rewards;
  } cases[] = {{"no notice", -1, {AdActionResultType::Skip}, 0},
               {"notice 0.2 s after the close", 0.2, {AdActionResultType::Success}, 1},
               {"notice 0.8 s after the close: skipped, then rewarded", 0.8,
                {AdActionResultType::Skip, AdActionResultType::Success}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    int rewards = 0;
    engine::ScopedConnection counting = Plumix::OnRewardedVideoAdRewarded.Connect([&] { ++rewards; });
    std::vector<AdActionResultType> results;
    manager().TryShowAdByModule(AdType::RewardedVideo, "shop", Into(results));
    ASSERT_TRUE(manager().IsFullScreenAdShowing());
    // The close is raised before any watched notice, which is the order this test is about.
    service_->rewarded.Invoke_OnAdHide(service_->rewarded.CreateAdActionParameters(AdActionResultType::Success));
    double t = 0.0;
    bool noticed = false;
    // Steps of 0.05 s up to 1.5 s leave time after the latest notice at 0.8 s. The flag makes sure
    // the notice is raised once, on the first step at or past its time.
    while (t < 1.5) {
      if (c.noticeAfter >= 0 && !noticed && t >= c.noticeAfter) {
        noticed = true;
        service_->rewarded.Invoke_OnAdFullyWatch(
            service_->rewarded.CreateAdActionParameters(AdActionResultType::Success));
      }
      Frames(1, 0.05f);
      t += 0.05;
    }
    EXPECT_EQ(results, c.answers);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(manager().IsFullScreenAdShowing());

    // The next video starts unwatched whatever came late for this one.
    results.clear();
    manager().TryShowAdByModule(AdType::RewardedVideo, "shop", Into(results));
    service_->rewarded.Invoke_OnAdHide(service_->rewarded.CreateAdActionParameters(AdActionResultType::Success));
    // One second is enough for the answer, as the 0.8 s case shows that the skip has been given by
    // then.
    Run(1.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdActionResultType::Skip);
  }
}

TEST_F(AdvertisingTest, LockReasonsCountAndNoInternetAnswersWithoutANeededEvent) {
  EXPECT_TRUE(manager().IsAdTypeAvailable(AdType::Interstitial, "idle"));
  manager().LockAd(AdType::Interstitial, "tutorial");
  // The same reason locked twice counts as two locks, so the first unlock below leaves the ad type
  // unavailable and only the second frees it.
  manager().LockAd(AdType::Interstitial, "tutorial");
  manager().UnlockAd(AdType::Interstitial, "tutorial");
  EXPECT_FALSE(manager().IsAdTypeAvailable(AdType::Interstitial, "idle")) << "one reason is left";
  manager().UnlockAd(AdType::Interstitial, "tutorial");
  EXPECT_TRUE(manager().IsAdTypeAvailable(AdType::Interstitial, "idle"));

  // Cleared so that what start-up may have recorded cannot hide a needed event sent by the show
  // below.
  rewardedAds_->calls.clear();
  InternetReachable() = false;
  std::vector<AdActionResultType> results;
  manager().TryShowAdByModule(AdType::RewardedVideo, "shop", Into(results));
  EXPECT_EQ(results, (std::vector<AdActionResultType>{AdActionResultType::NoInternet}));
  EXPECT_TRUE(rewardedAds_->calls.empty());
  // The answer is given before the module is reached, so no ad opens either.
  EXPECT_EQ(service_->rewarded.shows, 0);
}

TEST_F(AdvertisingTest, TheBannerGivesWayToAFullScreenAdAndComesBack) {
  // Stands for the banner having loaded; the fake reports itself available by the base class's
  // ready flag and not by a value set here.
  service_->banner.Invoke_OnAdRespond(service_->banner.CreateAdActionParameters(AdActionResultType::Success));
  std::vector<AdActionResultType> shown;
  manager().TryShowAdByModule(AdType::Banner, "bottom", Into(shown));
  EXPECT_TRUE(manager().IsBannerShowing());
  EXPECT_EQ(shown.front(), AdActionResultType::Success);

  // A caller that does not want the answer may pass a null callback.
  manager().TryShowAdByModule(AdType::Interstitial, "idle", nullptr);
  EXPECT_FALSE(manager().IsBannerShowing()) << "hidden for the interstitial";
  // Closing the interstitial is all it takes: nobody asks for the banner again, and it returns at
  // its former placement.
  service_->interstitial.Invoke_OnAdHide(
      service_->interstitial.CreateAdActionParameters(AdActionResultType::Success));
  EXPECT_TRUE(manager().IsBannerShowing()) << "back after it";
  EXPECT_EQ(Plumix::BannerPlacement(), "bottom");

  manager().TryHideAdByModule(AdType::Banner, nullptr);
  EXPECT_FALSE(manager().IsBannerShowing());
}

TEST_F(AdvertisingTest, HidingAFullScreenAdIsRefusedAndASecondShowCannotStartOverIt) {
  std::vector<AdActionResultType> results;
  manager().TryShowAdByModule(AdType::Interstitial, "idle", Into(results));
  ASSERT_EQ(service_->interstitial.shows, 1);
  std::vector<AdActionResultType> hidden;
  // The request is answered with Error and changes nothing; a full-screen ad ends through its own
  // hide notice.
  manager().TryHideAdByModule(AdType::Interstitial, Into(hidden));
  EXPECT_EQ(hidden, (std::vector<AdActionResultType>{AdActionResultType::Error}));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "HideInterstitial method for IInterstitial not implemented"));
  EXPECT_TRUE(manager().IsFullScreenAdShowing()) << "the ad is still on screen";

  // The fake still calls itself available, so the refusal comes from the ad that is already open.
  // The list holds this one answer because the first show is not answered before its ad closes.
  manager().TryShowAdByModule(AdType::Interstitial, "idle", Into(results));
  EXPECT_EQ(service_->interstitial.shows, 1);
  EXPECT_EQ(results, (std::vector<AdActionResultType>{AdActionResultType::NotAvailable}));
}

TEST_F(AdvertisingTest, NoticesFromAnotherThreadAreHandledOnTheMainThread) {
  std::thread::id handledOn;
  int clicks = 0;
  engine::ScopedConnection c = Plumix::OnAdClicked.Connect([&](AdType) {
    ++clicks;
    handledOn = std::this_thread::get_id();
  });
  std::thread network([&] {
    service_->interstitial.Invoke_OnAdClick(
        service_->interstitial.CreateAdActionParameters(AdActionResultType::Success, "idle"));
  });
  // Joining first means the notice has certainly been raised, so a count of 0 shows that it is
  // queued and not merely slow. It also lets this thread read the count without a race.
  network.join();
  EXPECT_EQ(clicks, 0) << "waits for the main thread";
  // A single frame is enough to hand the queued notice to its listeners.
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(AdvertisingTest, AdTypeNamesAndIntegrationChecks) {
  plumix_sdk::AbstractAdActionParams p;
  p.SetAdType(AdType::Banner);
  EXPECT_EQ(p.AdTypeName(), "banner");
  p.SetAdType(AdType::RewardedVideo);
  // The name of a rewarded video is "video" here, although its event lines begin with ad_reward.
  EXPECT_EQ(p.AdTypeName(), "video");
  // A value without a name throws, so it cannot slip into an event under a wrong one.
  p.SetAdType(static_cast<AdType>(3));
  EXPECT_THROW((void)p.AdTypeName(), std::out_of_range);
  // A negative revenue is read back as 0.
  p.SetRevenue(-1.0);
  EXPECT_EQ(p.Revenue(), 0.0);
  manager().ValidateIntegration();
  EXPECT_EQ(service_->validations, 1);
  EXPECT_TRUE(logs_.Contains("Start validating integration for Editor"));
}

}  // namespace
