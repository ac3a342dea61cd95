/*
 * Checks that analytics events end up as numbered JSON lines, with a file per service, and that
 * the numbering survives restarts, cut-off lines and rotation. The tests that look at files first
 * point the data folder at a temp folder, record through a service or directly through an
 * EventLog, then read the lines back. The services are shared by the whole process, so the fixture
 * resets state before a test starts. Two tests need no file: one keeps its event in memory, the
 * other waits for a callback from a second thread.
 */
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
  // Runs before folder_ is destroyed, so the statics are reset while the directory still exists.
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
  // Two, although this is the fourth event of the test: numbering runs per file, and the design
  // event took 1.
  EXPECT_EQ(ad["seq"], 2);
}

TEST_F(EventLogTest, NumberingGoesOnAcrossRunsAndAnUnfinishedLineIsClosed) {
  folder_.Write("analytics/bytebrew.jsonl", "{\"seq\":1}\n{\"seq\":2,\"kind\":\"cus");
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  analytics_sinks::byteBrew().NewCustomEvent("next", {});
  std::vector<std::string> lines = folder_.Lines("analytics/bytebrew.jsonl");
  // The whole line, the fragment and the new record. Without a newline put after the fragment, the
  // new record would be glued to it and only two lines would come back.
  ASSERT_EQ(lines.size(), 3u);
  json last = json::parse(lines[2]);
  EXPECT_EQ(last["seq"], 3);
  EXPECT_EQ(last["event"], "next");
}

// A run learns where the numbering stands from the file's last line alone, however long the history
// before it; only a last line without its number makes it count the lines, as numbering always did.
TEST_F(EventLogTest, NumberingGoesOnFromTheLastLine) {
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  std::string history;
  for (int i = 0; i < 1000; ++i) history += "not a numbered line\n";
  struct Case {
    const char* last;
    long long next;
  };
  // The 1000 unnumbered lines set the two ways apart. Reading 5000 from the last line gives 5001,
  // where counting would give 1002; a line cut off after its number 5001 still gives 5002. The
  // last case has no number, so 1000 + 1 lines are counted and the next is 1002.
  const Case cases[] = {{"{\"seq\":5000,\"kind\":\"event\"}\n", 5001},
                        {"{\"seq\":5000}\n{\"seq\":5001,\"ki", 5002},
                        {"{\"kind\":\"event\"}\n", 1002}};
  for (const Case& c : cases) {
    folder_.Write("analytics/own.jsonl", history + c.last);
    EventLog log("own.jsonl");
    EXPECT_EQ(log.Record("event", "next", {}).sequence, c.next) << c.last;
  }
}

// A file about to pass its size moves aside (the older ones one place on, the oldest going) and the
// numbering runs on through all of them.
TEST_F(EventLogTest, FilesRotateBySizeAndKeepTheirNumbering) {
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  EventLog log("own.jsonl");
  // In the line format of the first test, a tick with two-digit numbers takes 93 bytes with its
  // newline, so four fit in 400 and a fifth would not. The 60 events then leave 57 to 60 in the
  // current file and 45 to 56 in the three older ones.
  log.SetRotationBytes(400);
  for (int i = 0; i < 60; ++i) log.Record("event", "tick", {{"i", static_cast<long long>(i)}});

  std::vector<std::string> names = {"own.jsonl", "own.jsonl.1", "own.jsonl.2", "own.jsonl.3"};
  long long expected = 60;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(folder_.path() / "analytics" / name));
    EXPECT_LE(std::filesystem::file_size(folder_.path() / "analytics" / name), 400u);
    std::vector<std::string> lines = folder_.Lines("analytics/" + name);
    ASSERT_FALSE(lines.empty());
    // Goes from newest to oldest through all four files, so a lost, repeated or swapped event
    // breaks the countdown.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) EXPECT_EQ(json::parse(*it)["seq"], expected--);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "analytics/own.jsonl.4")) << "only three are kept";
  EXPECT_GT(expected, 0) << "the oldest events went";

  // A later run whose current file is gone goes on from the newest one kept.
  long long newestKept = json::parse(folder_.Lines("analytics/own.jsonl.1").back())["seq"];
  std::filesystem::remove(folder_.path() / "analytics/own.jsonl");
  // Stands in for the restart: the log must forget that it reached 60 and look at the files again,
  // or the next number would be 61.
  log.Clear();
  EXPECT_EQ(log.Record("event", "later", {}).sequence, newestKept + 1);
}

TEST_F(EventLogTest, TextThatIsNotUtf8IsWrittenNotThrown) {
  analytics_sinks::SetAnalyticsDataDir(folder_.path());
  // The byte 0xff never occurs in UTF-8, and the JSON library's dump throws on it by default. The
  // space after it ends the hex escape, which would otherwise take in the b of "byte" as a digit.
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
  // Has to come before the checks and before the test returns: the callback writes to local
  // variables by reference from the other thread. The answer stays -1 if the callback never ran.
  firebase.WaitForChecks();
  EXPECT_TRUE(otherThread);
  EXPECT_EQ(answer, static_cast<int>(analytics_sinks::DependencyStatus::UnavailableUpdating));
}

}  // namespace
