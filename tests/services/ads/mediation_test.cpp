/*
 * Tests an ad network that runs on settings and on time moved by Advance, and answers requests
 * through callbacks. A test resets the statics to get a fresh network, configures short times,
 * initialises it, loads and shows an ad unit, and compares the recorded callbacks with the
 * expected lines. A Recorder hears just what is raised after it was connected, so where it is
 * created decides which lines appear. The last test runs the network inside a world, where the
 * frames move it on and a card draws the ad.
 */
#include "services/ads/Mediation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/MediationTypes.h"
#include "tests/common/WorldFixture.h"

namespace {

using ads_mediation::AdFormat;
using ads_mediation::Mediation;
using ads_mediation::NetworkSettings;

// These two have the form the network accepts; a key of "short" and the same unit digits in
// capitals are refused in RefusesLoadsItCannotServe.
const std::string kKey = std::string(86, 'a');
const std::string kUnit = "0123456789abcdef";

// Multiples of the 0.25 second step, so each deadline falls exactly on a step: 0.5 seconds of
// initialising take two.
NetworkSettings Quick() {
  NetworkSettings s;
  s.initializeSeconds = 0.5f;
  s.loadSeconds = 1.0f;
  s.interstitialSeconds = 2.0f;
  s.rewardedSeconds = 3.0f;
  return s;
}

// Every callback of the network as a short line, in the order raised.
class Recorder {
 public:
  explicit Recorder(Mediation& m) {
    c_ += m.OnSdkInitializedEvent.Connect([this] { lines.push_back("initialized"); });
    Attach(m.Interstitial, "inter");
    Attach(m.Rewarded, "rewarded");
    c_ += m.Rewarded.OnAdReceivedRewardEvent.Connect(
        [this](const std::string&, const ads_mediation::Reward& r, const auto&) {
          // The reward's label is itself "reward", so the line for an amount of 1 reads "rewarded
          // reward reward 1".
          lines.push_back("rewarded reward " + r.label + " " + std::to_string(r.amount));
        });
  }
  // Declared ahead of the connections, so it is destroyed after them and a callback cannot find it
  // gone.
  std::vector<std::string> lines;

 private:
  void Attach(Mediation::FullScreenEvents& e, std::string kind) {
    // Copies kind and is itself copied into each callback, as these run after Attach has returned.
    auto add = [this, kind](std::string what) { lines.push_back(kind + " " + what); };
    c_ += e.OnAdLoadedEvent.Connect([add](const std::string&, const auto&) { add("loaded"); });
    c_ += e.OnAdLoadFailedEvent.Connect(
        [add](const std::string&, const ads_mediation::ErrorInfo& err) { add("load failed " + std::to_string(err.code)); });
    c_ += e.OnAdDisplayedEvent.Connect([add](const std::string&, const auto&) { add("displayed"); });
    c_ += e.OnAdRevenuePaidEvent.Connect([add](const std::string&, const auto&) { add("revenue"); });
    c_ += e.OnAdHiddenEvent.Connect([add](const std::string&, const auto&) { add("hidden"); });
    c_ += e.OnAdDisplayFailedEvent.Connect([add](const std::string&, const ads_mediation::ErrorInfo& err, const auto&) {
      add("display failed " + std::to_string(err.code));
    });
  }
  engine::Connections c_;
};

// The network alone, moved on by hand as the dispatcher would.
class MediationTest : public ::testing::Test {
 protected:
  // The network is reached through a static accessor, so without the reset its state would pass
  // from one test to the next.
  void SetUp() override {
    engine::ResetStatics();
    engine::services().Reset();
  }
  void TearDown() override { engine::ResetStatics(); }

  Mediation& Ready(const NetworkSettings& settings = Quick()) {
    Mediation& m = ads_mediation::mediation();
    m.Configure(settings);
    m.SetSdkKey(kKey);
    m.InitializeSdk();
    m.Advance(settings.initializeSeconds);
    return m;
  }
  static void Advance(Mediation& m, float seconds, float step = 0.25f) {
    // Rounds up to whole steps: 10 seconds in steps of 0.25 are 40 calls, and 0.3 seconds would be
    // two.
    for (float t = 0.0f; t < seconds; t += step) m.Advance(step);
  }
};

TEST_F(MediationTest, AnswersOnlyWhenMovedOnAndNeverInsideTheCall) {
  Mediation& m = ads_mediation::mediation();
  Recorder r(m);
  m.Configure(Quick());
  m.SetSdkKey(kKey);
  m.InitializeSdk();
  EXPECT_TRUE(r.lines.empty());
  m.Advance(0.25f);
  EXPECT_TRUE(r.lines.empty());
  // The second quarter brings the sum to the 0.5 seconds of Quick(), so the callback is due in
  // this call.
  m.Advance(0.25f);
  EXPECT_EQ(r.lines, std::vector<std::string>{"initialized"});

  m.LoadRewardedAd(kUnit);
  EXPECT_FALSE(m.IsRewardedAdReady(kUnit));
  m.Advance(1.0f);
  EXPECT_TRUE(m.IsRewardedAdReady(kUnit));
  EXPECT_EQ(r.lines.back(), "rewarded loaded");
}

TEST_F(MediationTest, RefusesLoadsItCannotServe) {
  struct Case {
    const char* what;
    std::function<void(Mediation&)> prepare;
    std::string unit;
    int code;
  };
  const Case cases[] = {
      {"before initialisation", [](Mediation&) {}, kUnit, ads_mediation::error_code::kNotInitialized},
      {"malformed key",
       [](Mediation& m) {
         m.SetSdkKey("short");
         m.InitializeSdk();
         m.Advance(1.0f);
       },
       kUnit, ads_mediation::error_code::kInvalidSdkKey},
      {"malformed ad unit",
       [](Mediation& m) {
         m.SetSdkKey(kKey);
         m.InitializeSdk();
         m.Advance(1.0f);
       },
       "0123456789ABCDEF", ads_mediation::error_code::kInvalidAdUnit},
  };
  for (const Case& c : cases) {
    engine::ResetStatics();
    Mediation& m = ads_mediation::mediation();
    m.Configure(Quick());
    c.prepare(m);
    Recorder r(m);
    m.LoadInterstitial(c.unit);
    // No time passes, so the refusal must be delivered at the next move and not after the load
    // time.
    m.Advance(0.0f);
    EXPECT_EQ(r.lines, std::vector<std::string>{"inter load failed " + std::to_string(c.code)}) << c.what;
  }
}

TEST_F(MediationTest, FillRateDecidesLoadsFromTheSeed) {
  auto fills = [this](float rate, unsigned seed) {
    engine::ResetStatics();
    // Set after the reset and before the loads, so that the random draws start from it.
    engine::services().SetSeed(seed);
    NetworkSettings s = Quick();
    s.fillRate = rate;
    Mediation& m = Ready(s);
    std::string pattern;
    for (int i = 0; i < 200; ++i) {
      m.LoadInterstitial(kUnit);
      m.Advance(s.loadSeconds);
      bool filled = m.IsInterstitialReady(kUnit);
      pattern += filled ? '1' : '0';
      // A filled ad is shown and closed to use it up; otherwise the next round would find the old
      // one ready and count it again.
      if (filled) m.ShowInterstitial(kUnit), m.CloseAd();
    }
    return pattern;
  };
  EXPECT_EQ(fills(0.0f, 7), std::string(200, '0'));
  EXPECT_EQ(fills(1.0f, 7), std::string(200, '1'));
  std::string half = fills(0.5f, 7);
  auto filled = std::count(half.begin(), half.end(), '1');
  // 200 loads at one half give 100 on average with a spread of about 7, so 71 to 129 is wide. The
  // seed is fixed, so the result repeats from run to run.
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
  EXPECT_EQ(fills(0.5f, 7), half) << "the same seed gives the same fills";
  EXPECT_NE(fills(0.5f, 8), half);
}

TEST_F(MediationTest, AShownAdEndsWithItsCallbacksInOrder) {
  struct Case {
    const char* what;
    AdFormat format;
    float watch;  // seconds before the player closes it; past the length it ends by itself
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"rewarded to the end", AdFormat::Rewarded, 10.0f,
       {"rewarded displayed", "rewarded revenue", "rewarded reward reward 1", "rewarded hidden"}},
      {"rewarded skipped", AdFormat::Rewarded, 1.0f, {"rewarded displayed", "rewarded revenue", "rewarded hidden"}},
      {"interstitial", AdFormat::Interstitial, 10.0f, {"inter displayed", "inter revenue", "inter hidden"}},
  };
  for (const Case& c : cases) {
    engine::ResetStatics();
    Mediation& m = Ready();
    bool rewarded = c.format == AdFormat::Rewarded;
    rewarded ? m.LoadRewardedAd(kUnit) : m.LoadInterstitial(kUnit);
    m.Advance(1.0f);
    // Connected after the load, so "loaded" is not among the recorded lines.
    Recorder r(m);
    rewarded ? m.ShowRewardedAd(kUnit) : m.ShowInterstitial(kUnit);
    ASSERT_TRUE(m.shownAd().has_value()) << c.what;
    Advance(m, c.watch);
    // After a watch of 10 seconds the ad has already ended by itself, and the single "hidden"
    // expected shows that closing again adds nothing.
    m.CloseAd();
    m.Advance(0.0f);
    EXPECT_EQ(r.lines, c.lines) << c.what;
    EXPECT_FALSE(m.shownAd().has_value());
    EXPECT_FALSE(rewarded ? m.IsRewardedAdReady(kUnit) : m.IsInterstitialReady(kUnit)) << "a shown ad is used up";
  }
}

TEST_F(MediationTest, ShowingWhatIsNotThereFails) {
  Mediation& m = Ready();
  Recorder r(m);
  m.ShowRewardedAd(kUnit);
  m.LoadRewardedAd(kUnit);
  m.LoadInterstitial(kUnit);
  m.Advance(1.0f);
  m.ShowRewardedAd(kUnit);
  m.ShowInterstitial(kUnit);
  m.Advance(0.0f);
  // Time does not move between the first show and the one second step, so the refusal and both
  // loads arrive together, the refusal first. The interstitial is loaded, but is refused because
  // the rewarded ad is still on screen.
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "rewarded display failed " + std::to_string(ads_mediation::error_code::kAdNotReady),
                         "inter loaded", "rewarded loaded", "rewarded displayed", "rewarded revenue",
                         "inter display failed " + std::to_string(ads_mediation::error_code::kAlreadyShowing)}));
}

TEST(NetworkSettings, AFaultNamesTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each text has a single fault of a different kind, except the last: an empty object is valid
  // and gives an empty error.
  for (Case c : {Case{"{\"network\": 3}", "ads.json: field \"network\" is not an object"},
                 Case{"{\"network\": {\"loadSeconds\": \"1\"}}", "ads.json: field \"loadSeconds\" is not a number"},
                 Case{"{\"network\": {\"rewardAmount\": 1.5}}", "ads.json: field \"rewardAmount\" is not a whole number"},
                 Case{"{\"network\": {\"networkName\": 1}}", "ads.json: field \"networkName\" is not a text"},
                 Case{"{\"network\": {\"revenuePerImpression\": -1}}",
                      "ads.json: field \"revenuePerImpression\" is not a number >= 0"},
                 Case{"{}", ""}}) {
    EXPECT_EQ(ads_mediation::ParseNetworkSettings(c.json, "ads.json").error, c.error) << c.json;
  }
}

class AdCardTest : public testing_support::WorldFixture {};

TEST_F(AdCardTest, TheCardCountsDownAndItsCloseButtonSkips) {
  Mediation& m = ads_mediation::mediation();
  m.Configure(Quick());
  m.SetSdkKey(kKey);
  m.InitializeSdk();
  Recorder r(m);
  Run(0.5, 0.25f);
  m.LoadRewardedAd(kUnit);
  Run(1.0, 0.25f);
  engine::GameObject* card = world().Find("AdMediation/AdCard");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->activeSelf());

  m.ShowRewardedAd(kUnit);
  EXPECT_TRUE(card->activeSelf());
  auto text = [card](const char* path) { return card->Find(path)->GetComponent<engine::ui::Text>()->text; };
  // The countdown starts at the 3 seconds of Quick() and shows 2 after one of them.
  EXPECT_EQ(text("AdCountdown"), "3");
  EXPECT_EQ(text("AdCloseButton/AdCloseText"), "Skip");
  EXPECT_NE(text("AdReward").find("Watch to the end"), std::string::npos);
  Run(1.0, 0.25f);
  EXPECT_EQ(text("AdCountdown"), "2");

  card->Find("AdCloseButton")->GetComponent<engine::ui::Button>()->onClick.Raise();
  EXPECT_FALSE(card->activeSelf());
  // The card goes at once, but the callback waits for the next frame.
  Frames(1);
  EXPECT_EQ(r.lines.back(), "rewarded hidden");
  EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), "rewarded reward reward 1"), 0);
}

}  // namespace
