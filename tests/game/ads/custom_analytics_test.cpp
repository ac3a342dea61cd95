/*
 * Checks which analytics service receives each game event, in what order, under what name and with
 * what parameter types. The tests send events through CustomAnalytics and compare the merged trace
 * of Firebase, ByteBrew and GameAnalytics line by line, so an extra or misplaced event fails too.
 * Location and balances come from a context source that a test can replace, and the frozen clock
 * fixes the event times. Further tests cover the single persistent instance, the Firebase
 * dependency check and the text formats.
 */
#include "game/ads/CustomAnalytics.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"
#include "game/ads/AnalyticsFormat.h"
#include "game/locations/LocationNumber.h"
#include "tests/game/ads/AdsFixture.h"

namespace test_enums {
// Stand-alone enums show that the upgrade and task events take any enum that has EnumTraits, not
// just the game's own.
enum class ObjectKind { None, Camera };
enum class Improvement { TapIncome, Energy };
enum class Quest { Tap, Upgrade };
}  // namespace test_enums

// The names stand in the order of the enumerators, so index 1 is Camera in both. Adding an
// enumerator means extending the array at the same position.
template <>
struct kestrune::hc_kestrune_core::EnumTraits<test_enums::ObjectKind> {
  static constexpr std::array<std::string_view, 2> names{"None", "Camera"};
};
template <>
struct kestrune::hc_kestrune_core::EnumTraits<test_enums::Improvement> {
  static constexpr std::array<std::string_view, 2> names{"TapIncome", "Energy"};
};
template <>
struct kestrune::hc_kestrune_core::EnumTraits<test_enums::Quest> {
  static constexpr std::array<std::string_view, 2> names{"Tap", "Upgrade"};
};

namespace {

using ::ads::AdsType;
using ::ads::CustomAnalytics;
using ::ads::PlacementType;
using Lines = std::vector<std::string>;

class CustomAnalyticsTest : public ads_testing::AdsFixture {
 protected:
  // The base SetUp comes first because it creates the world and installs the settings before the
  // component is added.
  void SetUp() override {
    AdsFixture::SetUp();
    analytics_ = AddAnalytics();
    // 7 March 2025, 09:05:03 on the device's clock.
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2025, 3, 7, 9, 5, 3)));
  }
  // All three logs are emptied together, because the trace merges them and lines left in one would
  // show up in the next case.
  static void ClearSinks() {
    analytics_sinks::firebase().Reset();
    analytics_sinks::byteBrew().Reset();
    analytics_sinks::gameAnalytics().Reset();
  }
  // The source is called later, when an event is sent, so the lambda copies the values instead of
  // referring to the parameters.
  static void UseContext(std::string location, int number, float cash, int hard) {
    CustomAnalytics::SetContextSource([=] { return ::ads::AnalyticsContext{location, number, cash, hard}; });
  }

  CustomAnalytics* analytics_ = nullptr;
};

TEST_F(CustomAnalyticsTest, AStartGoesToByteBrewAndGameAnalyticsOnly) {
  struct Case {
    AdsType type;
    PlacementType placement;
    Lines trace;
  };
  // A rewarded start puts the placement into the GameAnalytics design event name, as in
  // rv_start_BuyBooster, even for None. An interstitial start uses the plain inter_start. Since
  // the whole trace is compared, a Firebase line would fail the case.
  const Case cases[] = {
      {AdsType::rewarded, PlacementType::BuyBooster,
       {"ByteBrew custom ads_started(ad_type:text=rewarded, placement:text=BuyBooster, result:text=start)",
        "GameAnalytics design rv_start_BuyBooster()",
        "GameAnalytics ad Show(ad_type:text=RewardedVideo, ad_sdk_name:text=, placement:text=BuyBooster)"}},
      {AdsType::rewarded, PlacementType::None,
       {"ByteBrew custom ads_started(ad_type:text=rewarded, placement:text=None, result:text=start)",
        "GameAnalytics design rv_start_None()",
        "GameAnalytics ad Show(ad_type:text=RewardedVideo, ad_sdk_name:text=, placement:text=None)"}},
      {AdsType::interstitial, PlacementType::Lose,
       {"ByteBrew custom ads_started(ad_type:text=interstitial, placement:text=Lose, result:text=start)",
        "GameAnalytics design inter_start()",
        "GameAnalytics ad Show(ad_type:text=Interstitial, ad_sdk_name:text=, placement:text=Lose)"}},
  };
  for (const Case& c : cases) {
    ClearSinks();
    analytics_->AdsStarted(c.type, c.placement);
    EXPECT_EQ(ads_testing::AnalyticsTrace(), c.trace);
  }
}

TEST_F(CustomAnalyticsTest, AWatchCarriesTheContextInOrderWithEachServicesTypes) {
  // Ten million checks that a large float is written in full and not as 1e+07.
  UseContext("Gym", 3, 10000000.0f, 110);
  analytics_->AdsWatched(AdsType::rewarded, PlacementType::BuyBooster, "booster");
  // ad_type carries the text passed as the last argument, "booster", and not the name of the
  // AdsType.
  const std::string tail = "ad_type:text=booster, event_time:text=07.03.2025 09:05:03)";
  // The same four context values go out in different types. ByteBrew gets text throughout,
  // GameAnalytics gets text except for the whole-number hard currency, and Firebase gets real
  // numbers. Firebase comes last here, unlike in the progress events, where it comes first.
  EXPECT_EQ(ads_testing::AnalyticsTrace(),
            (Lines{"GameAnalytics ad RewardReceived(ad_type:text=RewardedVideo, ad_sdk_name:text=, "
                   "placement:text=BuyBooster)",
                   "ByteBrew custom ad_watched(location_id:text=Gym, location_number:text=3, "
                   "cash_balance:text=10000000, hard_currency_balance:text=110, " + tail,
                   "GameAnalytics design ad_watched(location_id:text=Gym, location_number:text=3, "
                   "cash_balance:text=10000000, hard_currency_balance:integer=110, " + tail,
                   "Firebase event ad_watched(location_id:text=Gym, location_number:integer=3, "
                   "cash_balance:float=10000000, hard_currency_balance:integer=110, " + tail}));
}

TEST_F(CustomAnalyticsTest, ProgressEventsGoToFirebaseThenByteBrewThenGameAnalytics) {
  UseContext("House", 1, 1.5f, 7);
  // No ObjectsSaves component exists in this test, so the level of 12 for the coin upgrade must
  // come from this saved text, looked up by the name Camera.
  engine::services().prefs().SetString("_levels", R"({"Camera":12,"Stand":3})");
  analytics_->buildVersion = "2.4.1";
  const std::string context = "location_id:text=House, location_number:integer=1, cash_balance:float=1.5, "
                              "hard_currency_balance:integer=7, ";
  const std::string contextAsText = "location_id:text=House, location_number:text=1, cash_balance:text=1.5, "
                                    "hard_currency_balance:text=7, ";
  // GameAnalytics differs from ByteBrew's form in one context value: the hard currency stays an
  // integer.
  const std::string contextForGa = "location_id:text=House, location_number:text=1, cash_balance:text=1.5, "
                                   "hard_currency_balance:integer=7, ";
  const std::string time = "event_time:text=07.03.2025 09:05:03)";
  struct Case {
    const char* what;
    std::function<void(CustomAnalytics&)> send;
    Lines trace;
  };
  // The two upgrade events share a name and a layout and differ in where the level comes from:
  // saved for the coin upgrade, passed as 2 for the improvement. The task and session events carry
  // neither context nor time.
  const Case cases[] = {
      {"coin upgrade, level from the object saves",
       [](CustomAnalytics& a) { a.UpgradeSoftDone(test_enums::ObjectKind::Camera, 4); },
       {"Firebase event Upgrade_done(" + context +
            "item_id:text=Camera, item_id_level:integer=12, build_version:text=2.4.1, item_upgrade_count:integer=4, " +
            time,
        "ByteBrew custom Upgrade_done(" + contextAsText +
            "item_id:text=Camera, item_id_level:text=12, build_version:text=2.4.1, item_upgrade_count:text=4, " + time,
        "GameAnalytics design Upgrade_done(" + contextForGa +
            "item_id:text=Camera, item_id_level:text=12, build_version:text=2.4.1, item_upgrade_count:integer=4, " +
            time}},
      {"improvement, level given",
       [](CustomAnalytics& a) { a.UpgradeHardDone(test_enums::Improvement::Energy, 2, 5); },
       {"Firebase event Upgrade_done(" + context +
            "item_id:text=Energy, item_id_level:integer=2, build_version:text=2.4.1, item_upgrade_count:integer=5, " +
            time,
        "ByteBrew custom Upgrade_done(" + contextAsText +
            "item_id:text=Energy, item_id_level:text=2, build_version:text=2.4.1, item_upgrade_count:text=5, " + time,
        "GameAnalytics design Upgrade_done(" + contextForGa +
            "item_id:text=Energy, item_id_level:text=2, build_version:text=2.4.1, item_upgrade_count:integer=5, " +
            time}},
      {"quest claim", [](CustomAnalytics& a) { a.TaskClaim(test_enums::Quest::Upgrade, 150.0f); },
       {"Firebase event Task_claim(task_id:text=Upgrade, sc_reward:float=150)",
        "ByteBrew custom Task_claim(task_id:text=Upgrade, sc_reward:text=150)",
        "GameAnalytics design Task_claim(task_id:text=Upgrade, sc_reward:float=150)"}},
      {"coins of the session", [](CustomAnalytics& a) { a.SCGameSession(0.1); },
       {"Firebase event SC_gameSession(sc_session:float=0.1)", "ByteBrew custom SC_gameSession(sc_session:text=0.1)",
        "GameAnalytics design SC_gameSession(sc_session:float=0.1)"}},
      {"hard currency of the session", [](CustomAnalytics& a) { a.HCGameSession(12); },
       {"Firebase event HC_gameSession(hc_session:integer=12)", "ByteBrew custom HC_gameSession(hc_session:text=12)",
        "GameAnalytics design HC_gameSession(hc_session:integer=12)"}},
  };
  for (const Case& c : cases) {
    // The logs are not cleared between cases. The trace is sorted by sending order, so everything
    // past this count was sent by the current case.
    long long before = static_cast<long long>(ads_testing::AnalyticsTrace().size());
    c.send(*analytics_);
    Lines trace = ads_testing::AnalyticsTrace();
    EXPECT_EQ(Lines(trace.begin() + before, trace.end()), c.trace) << c.what;
  }
}

TEST_F(CustomAnalyticsTest, TheDefaultContextReadsTheSceneLocationAndTheSavedBalances) {
  ::ads::AnalyticsContext none = CustomAnalytics::CurrentContext();
  // Without a LocationNumber in the scene the context falls back to "None" and 0.
  EXPECT_EQ(none.locationId, "None");
  EXPECT_EQ(none.locationNumber, 0);
  EXPECT_EQ(none.cashBalance, 0.0f);
  EXPECT_EQ(none.hardCurrencyBalance, 110) << "a new player's hard currency";

  // Both balances are saved as text, so the context has to parse them: "25.5" becomes the float
  // 25.5 and "7" the integer 7.
  engine::services().prefs().SetString("coinsAmount", "25.5");
  engine::services().prefs().SetString("harvValueAmount", "7");
  {
    // The location is filled in while the Construction is alive, and the closing brace ends it
    // before the context is read.
    engine::World::Construction building(world());
    auto* location = scene().CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>();
    location->location = kestrune::level_map::Locations::Forest;
  }
  ::ads::AnalyticsContext forest = CustomAnalytics::CurrentContext();
  EXPECT_EQ(forest.locationId, "Forest");
  EXPECT_EQ(forest.locationNumber, 1);
  EXPECT_EQ(forest.cashBalance, 25.5f);
  EXPECT_EQ(forest.hardCurrencyBalance, 7);
}

TEST_F(CustomAnalyticsTest, TheDependencyAnswerIsTakenOnTheMainThread) {
  struct Case {
    analytics_sinks::DependencyStatus answer;
    bool ready;
  };
  // The instance made in SetUp has to go first, since a second one would not be kept. The frame
  // lets the destruction take effect.
  world().Destroy(&analytics_->gameObject());
  StepFrames(1);
  for (Case c : {Case{analytics_sinks::DependencyStatus::Available, true},
                 Case{analytics_sinks::DependencyStatus::UnavailableMissing, false}}) {
    ClearSinks();
    logs_.Clear();
    // The answer has to be set before the component is added, because adding it starts the check.
    analytics_sinks::firebase().SetDependencyAnswer(c.answer);
    CustomAnalytics* analytics = AddAnalytics();
    // Waits until the check has finished, so a null app below means that the answer is held back
    // for the main thread and not merely late.
    analytics_sinks::firebase().WaitForChecks();
    EXPECT_EQ(analytics->app(), nullptr) << "nothing is taken before the next frame";
    StepFrames(1);
    EXPECT_EQ(analytics->app() != nullptr, c.ready);
    EXPECT_EQ(logs_.Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"),
              !c.ready);
    analytics->HCGameSession(1);
    // A failed check leaves app null and logs an error, but it does not hold events back.
    EXPECT_EQ(analytics_sinks::firebase().log().events().size(), 1u) << "events are sent either way";
    // Frees the place of the single instance, so that the next case can add its own.
    world().Destroy(&analytics->gameObject());
    StepFrames(1);
  }
}

TEST_F(CustomAnalyticsTest, OneInstanceLivesAcrossSceneLoads) {
  world().RegisterScene(0, "First", [](engine::Scene&) {});
  world().RegisterScene(1, "Second", [](engine::Scene&) {});
  CustomAnalytics* second = AddAnalytics();
  StepFrames(1);
  EXPECT_EQ(CustomAnalytics::Analytics(), analytics_);
  // After one frame the newcomer is gone and the first instance is the one the world finds, so
  // references to it stay valid.
  EXPECT_EQ(world().FindObjectOfType<CustomAnalytics>(), analytics_);
  (void)second;
  world().LoadSceneNow(1);
  StepFrames(1);
  EXPECT_EQ(CustomAnalytics::Analytics(), analytics_);
}

TEST_F(CustomAnalyticsTest, AnInterstitialReportsItsStartAndWatchBeforeItIsShown) {
  // Copies the trace at the moment the network asks for the ad to be drawn. Whatever is in the
  // copy was therefore sent before the ad was visible.
  struct Recorder final : ads_mediation::AdPresenter {
    void ShowFullScreen(const ads_mediation::AdInfo&, float) override { atShow = ads_testing::AnalyticsTrace(); }
    void UpdateFullScreen(float) override {}
    void HideFullScreen() override {}
    void ShowBanner(const std::string&, ads_mediation::BannerPosition, ads_mediation::BannerColor) override {}
    void HideBanner(const std::string&) override {}
    Lines atShow;
  } recorder;
  kestrune::ads::AdsManager* manager = AddManager(2.0f);
  UntilLoaded();
  network().SetPresenter(&recorder);
  // The manager's offset is 2 s and UntilLoaded has used 1 s, so the first interstitial starts
  // within this step.
  Step(2.0);
  // The recorder is a local object, so it is detached before the assertions: a failing ASSERT
  // leaves the function at once, and the network would keep a dangling pointer.
  network().SetPresenter(nullptr);

  // Seven lines are three for the start and four for the watch, in the order listed below.
  ASSERT_EQ(recorder.atShow.size(), 7u);
  const Lines heads = {"ByteBrew custom ads_started(ad_type:text=interstitial, placement:text=Lose",
                       "GameAnalytics design inter_start(",
                       "GameAnalytics ad Show(ad_type:text=Interstitial, ad_sdk_name:text=, placement:text=Lose",
                       "GameAnalytics ad RewardReceived(ad_type:text=Interstitial, ad_sdk_name:text=, placement:text=Lose",
                       "ByteBrew custom ad_watched(",
                       "GameAnalytics design ad_watched(",
                       "Firebase event ad_watched("};
  for (std::size_t i = 0; i < heads.size(); ++i) {
    // rfind with position 0 tests whether the line starts with the text.
    EXPECT_EQ(recorder.atShow[i].rfind(heads[i], 0), 0u) << recorder.atShow[i];
  }
  // The Firebase line is the last one. Including ", event_time" pins the end of the value, so a
  // longer type name would not match.
  EXPECT_NE(recorder.atShow.back().find("ad_type:text=interstitial, event_time"), std::string::npos);
  (void)manager;
}

TEST(AnalyticsFormat, FloatsAreWrittenInFullInTheirShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The text is the shortest one that reads back as the same float, so 0.1f gives "0.1" and not
  // "0.100000001", and whole numbers have no decimal point.
  for (Case c : {Case{150.0f, "150"}, Case{1.5f, "1.5"}, Case{0.1f, "0.1"}, Case{10000000.0f, "10000000"},
                 Case{-2.25f, "-2.25"}, Case{0.0f, "0"}}) {
    EXPECT_EQ(::ads::FloatText(c.value), c.text);
  }
  // Plain widening of 0.1f gives about 0.1000000015, which is not equal to the double 0.1. The
  // value therefore has to follow the float's shortest decimal form.
  EXPECT_EQ(::ads::FloatValue(0.1f), 0.1);
}

TEST(AnalyticsFormat, EventTimeIsDayMonthYearAndTheTimeWithSeconds) {
  // The 999 milliseconds are cut off and not rounded up to second 4. Day, month and hour are
  // padded to two digits.
  EXPECT_EQ(::ads::EventTimeText(engine::MakeLocalDateTime(2025, 3, 7, 9, 5, 3, 999)), "07.03.2025 09:05:03");
  EXPECT_EQ(::ads::EventTimeText(engine::MakeLocalDateTime(1999, 12, 31, 23, 59, 59)), "31.12.1999 23:59:59");
}

}  // namespace
