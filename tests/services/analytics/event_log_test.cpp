#include "services/analytics/EventLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "services/analytics/ByteBrew.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/services/analytics/TempFolder.h"

namespace {

using analytics_sinks::EventLog;
using nlohmann::json;

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetStatics();
    engine::services().Reset();
  }
  void TearDown() override { engine::ResetStatics(); }

  analytics_testing::TempFolder folder_;
};

TEST_F(EventLogTest, EachEventIsOneJsonLineWithTypedParametersInOrder) {
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  analytics_sinks::firebase().LogEvent("ad_watched", {{"location_id", std::string("Gym")},
                                                      {"location_number", 3LL},
                                                      {"cash_balance", 1.5}});
  // Written at once, so the line is there while the game still runs.
  std::vector<std::string> lines = folder_.Lines("analytics/firebase.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            R"({"seq":1,"kind":"event","event":"ad_watched","params":[)"
            R"({"name":"location_id","type":"text","value":"Gym"},)"
            R"({"name":"location_number","type":"integer","value":3},)"
            R"({"name":"cash_balance","type":"float","value":1.5}]})");
}

TEST_F(EventLogTest, EveryServiceHasItsOwnFile) {
  engine::services().SetDataDir(folder_.path());
  analytics_sinks::firebase().LogEvent("a", {});
  analytics_sinks::byteBrew().NewCustomEvent("b", {{"k", "v"}});
  analytics_sinks::gameAnalytics().NewDesignEvent("c");
  analytics_sinks::gameAnalytics().NewAdEvent(analytics_sinks::GAAdAction::Show, analytics_sinks::GAAdType::Interstitial,
                                              "", "Lose");
  EXPECT_EQ(folder_.Lines("analytics/firebase.jsonl").size(), 1u);
  ASSERT_EQ(folder_.Lines("analytics/bytebrew.jsonl").size(), 1u);
  EXPECT_EQ(json::parse(folder_.Lines("analytics/bytebrew.jsonl")[0])["params"][0]["value"], "v");
  std::vector<std::string> ga = folder_.Lines("analytics/gameanalytics.jsonl");
  ASSERT_EQ(ga.size(), 2u);
  json ad = json::parse(ga[1]);
  EXPECT_EQ(ad["kind"], "ad");
  EXPECT_EQ(ad["event"], "Show");
  EXPECT_EQ(ad["seq"], 2);
}

TEST_F(EventLogTest, NumberingGoesOnAcrossRunsAndAnUnfinishedLineIsClosed) {
  folder_.Write("analytics/bytebrew.jsonl", "{\"seq\":1}\n{\"seq\":2,\"kind\":\"cus");
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  analytics_sinks::byteBrew().NewCustomEvent("next", {});
  std::vector<std::string> lines = folder_.Lines("analytics/bytebrew.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  json last = json::parse(lines[2]);
  EXPECT_EQ(last["seq"], 3);
  EXPECT_EQ(last["event"], "next");
}

TEST_F(EventLogTest, TextThatIsNotUtf8IsWrittenNotThrown) {
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  analytics_sinks::byteBrew().NewCustomEvent("odd", {{"label", "bad \xff byte"}});
  std::vector<std::string> lines = folder_.Lines("analytics/bytebrew.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(json::accept(lines[0]));
}

TEST_F(EventLogTest, WithoutADataFolderEventsStayInMemory) {
  analytics_sinks::gameAnalytics().NewDesignEvent("only_here");
  EXPECT_TRUE(analytics_sinks::gameAnalytics().log().filePath().empty());
  ASSERT_EQ(analytics_sinks::gameAnalytics().log().events().size(), 1u);
  EXPECT_EQ(analytics_sinks::gameAnalytics().log().events()[0].name, "only_here");
}

TEST_F(EventLogTest, TheDependencyCheckAnswersOnAnotherThread) {
  auto& firebase = analytics_sinks::firebase();
  firebase.SetDependencyAnswer(analytics_sinks::DependencyStatus::UnavailableUpdating);
  std::atomic<bool> otherThread{false};
  std::atomic<int> answer{-1};
  const std::thread::id main = std::this_thread::get_id();
  firebase.CheckAndFixDependenciesAsync([&](analytics_sinks::DependencyStatus status) {
    otherThread = std::this_thread::get_id() != main;
    answer = static_cast<int>(status);
  });
  firebase.WaitForChecks();
  EXPECT_TRUE(otherThread);
  EXPECT_EQ(answer, static_cast<int>(analytics_sinks::DependencyStatus::UnavailableUpdating));
}

}  // namespace
