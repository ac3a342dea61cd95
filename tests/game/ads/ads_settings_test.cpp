/*
 * Checks how the ad and analytics settings are read, judged and put to use at start-up. Parsing
 * looks at types and ranges and returns an error text, while the form of the ad identifiers is
 * judged separately, so a file with a malformed identifier still loads. The report logs one line
 * per malformed field and keeps the value out of it. StartAdsAndAnalytics ties these together: the
 * files must be in place before it is called, and the persistent services exist once the world has
 * booted.
 */
#include "game/ads/AdsSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdsStartup.h"
#include "game/ads/CustomAnalytics.h"
#include "game/sdk/Plumix.h"
#include "services/analytics/ByteBrew.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/services/analytics/TempFolder.h"

namespace {

using kestrune::ads::AdsSettings;

// The error must match in full: the file name passed by the caller, then the field and what is
// wrong with it. A null is not taken as an absent text, and 1 is not taken as true.
TEST(AdsSettings, AFaultNamesTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  for (Case c : {Case{"[1]", "ads.json: not a JSON object"}, Case{"{\"sdkKey\": 5}", "ads.json: field \"sdkKey\" is not a text"},
                 Case{"{\"bannerAd\": null}", "ads.json: field \"bannerAd\" is not a text"},
                 Case{"{\"adsTimerOffset\": -1}", "ads.json: field \"adsTimerOffset\" is not a number of seconds >= 0"},
                 Case{"{\"network\": {\"fillRate\": 2}}", "ads.json: field \"fillRate\" is outside 0..1"},
                 Case{"{\"network\": {\"failLoads\": 1}}", "ads.json: field \"failLoads\" is not true or false"}}) {
    auto read = kestrune::ads::ParseAdsSettings(c.json, "ads.json");
    EXPECT_EQ(read.error, c.error) << c.json;
  }
  // A field inside a service's object is named with its path, as in "byteBrew.appKey", while the
  // fields inside "network" above go by their bare name.
  for (Case c : {Case{"{\"gameAnalytics\": 3}", "analytics.json: field \"gameAnalytics\" is not an object"},
                 Case{"{\"byteBrew\": {\"appKey\": 1}}", "analytics.json: field \"byteBrew.appKey\" is not a text"},
                 Case{"{\"buildVersion\": 2}", "analytics.json: field \"buildVersion\" is not a text"}}) {
    auto read = kestrune::ads::ParseAnalyticsSettings(c.json, "analytics.json");
    EXPECT_EQ(read.error, c.error) << c.json;
  }
}

TEST(AdsSettings, TheShippedSettingsReadAndAreWellFormed) {
  auto ads = kestrune::ads::LoadAdsSettings(kestrune::ads::SettingsFolder() / "ads.json");
  ASSERT_TRUE(ads.ok()) << ads.error;
  EXPECT_TRUE(kestrune::ads::MalformedAdIdentifiers(ads.settings).empty());
  // The parser accepts an offset of 0, so the shipped value is checked here for being above it.
  EXPECT_GT(ads.settings.adsTimerOffset, 0.0f);
  auto analytics = kestrune::ads::LoadAnalyticsSettings(kestrune::ads::SettingsFolder() / "analytics.json");
  ASSERT_TRUE(analytics.ok()) << analytics.error;
  EXPECT_FALSE(analytics.settings.gameAnalyticsGameKey.empty());
  EXPECT_FALSE(analytics.settings.buildVersion.empty());
}

TEST(AdsSettings, AMalformedIdentifierIsReportedByNameWithoutItsValue) {
  // spoil changes a fresh copy of the well-formed settings, and malformed lists the fields that
  // must then be named, in order.
  struct Case {
    const char* what;
    std::function<void(AdsSettings&)> spoil;
    std::vector<std::string> malformed;
  };
  // The test key has 86 characters, 80 plus 6, of letters, digits and underscores; one fewer or a
  // dash spoils it. An ad identifier is 16 lower-case hex digits, so capitals, a 17th digit or a
  // "g" are refused.
  const Case cases[] = {
      {"well formed", [](AdsSettings&) {}, {}},
      {"short key", [](AdsSettings& s) { s.sdkKey.pop_back(); }, {"sdkKey"}},
      {"key with a dash", [](AdsSettings& s) { s.sdkKey[3] = '-'; }, {"sdkKey"}},
      {"upper-case hex", [](AdsSettings& s) { s.interAd = "0123456789ABCDEF"; }, {"interAd"}},
      {"seventeen digits", [](AdsSettings& s) { s.rewardedAd += "0"; }, {"rewardedAd"}},
      {"not hex", [](AdsSettings& s) { s.bannerAd = "0123456789abcdeg"; }, {"bannerAd"}},
      {"all empty", [](AdsSettings& s) { s = AdsSettings{}; }, {"sdkKey", "interAd", "rewardedAd", "bannerAd"}},
  };
  for (const Case& c : cases) {
    AdsSettings settings = ads_testing::TestAdsSettings();
    c.spoil(settings);
    EXPECT_EQ(kestrune::ads::MalformedAdIdentifiers(settings), c.malformed) << c.what;

    // A new sink for each case, in place before the report runs, so the entries counted below are
    // this report's alone.
    engine::CapturingLogSink logs;
    EXPECT_EQ(kestrune::ads::ReportMalformedAdIdentifiers(settings), c.malformed.empty());
    ASSERT_EQ(logs.entries().size(), c.malformed.size()) << c.what;
    for (std::size_t i = 0; i < c.malformed.size(); ++i) {
      const std::string& line = logs.entries()[i].text;
      EXPECT_NE(line.find("\"" + c.malformed[i] + "\" is malformed"), std::string::npos) << line;
      for (const std::string* value : {&settings.sdkKey, &settings.interAd, &settings.rewardedAd, &settings.bannerAd}) {
        // An empty text is found at position 0 of every line, so the search would fail for the
        // "all empty" case.
        if (!value->empty()) {
          EXPECT_EQ(line.find(*value), std::string::npos) << "the value stays out of the log";
        }
      }
    }
  }
}

class AdsStartupTest : public testing_support::WorldFixture {};

TEST_F(AdsStartupTest, StartUpChecksTheSettingsAndCreatesThePersistentServices) {
  analytics_testing::TempFolder settings;
  analytics_testing::TempFolder data;
  AdsSettings spoilt = ads_testing::TestAdsSettings();
  // Three identifiers are well formed. The rewardedAd value is a valid JSON text, so parsing
  // passes and the check of its form has to catch it.
  settings.Write("ads.json", R"({"sdkKey": ")" + spoilt.sdkKey + R"(", "interAd": ")" + spoilt.interAd +
                                 R"(", "rewardedAd": "secret-looking", "bannerAd": ")" + spoilt.bannerAd +
                                 R"(", "adsTimerOffset": 45})");
  settings.Write("analytics.json", R"({"buildVersion": "3.1.0"})");
  world().RegisterScene(0, "Boot", [](engine::Scene& scene) { scene.CreateObject("LoadingScreen"); });
  world().RegisterScene(1, "Map", [](engine::Scene&) {});

  kestrune::ads::StartAdsAndAnalytics(world(), data.path(), settings.path());
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "\"rewardedAd\" is malformed"));
  EXPECT_FALSE(logs_.Contains("secret-looking"));
  // The malformed identifier was logged but did not stop the start: the offset from the same file
  // is installed.
  EXPECT_EQ(kestrune::ads::InstalledAdsSettings().adsTimerOffset, 45.0f);

  world().Boot(0);
  ASSERT_NE(::ads::CustomAnalytics::Analytics(), nullptr);
  EXPECT_EQ(::ads::CustomAnalytics::Analytics()->buildVersion, "3.1.0");
  ASSERT_NE(plumix_sdk::Plumix::Instance(), nullptr);
  // The second scene creates nothing, so services found after this load were carried over from the
  // first.
  world().LoadSceneNow(1);
  Frames(1);
  EXPECT_NE(::ads::CustomAnalytics::Analytics(), nullptr) << "kept across scene loads";
  EXPECT_NE(plumix_sdk::Plumix::Instance(), nullptr);

  ::ads::CustomAnalytics::Analytics()->HCGameSession(3);
  // ByteBrew's events are also written below the data folder given at start-up. The session event
  // is the only one sent to it here, hence one line.
  std::vector<std::string> lines = data.Lines("analytics/bytebrew.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"HC_gameSession\""), std::string::npos) << lines[0];
}

}  // namespace
