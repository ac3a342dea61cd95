/*
 * Plays a first launch and a second one on the same data folder to check that accepting the
 * privacy terms is remembered. Both launches are scripted game runs whose printed JSON lines are
 * searched for scenes, preferences and buttons.
 */
#include <gtest/gtest.h>

#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

// Joins the kind and the JSON text so that a change of type fails too: the string 0 gives
// string:"0", the number 2 gives int:2. The first line for the key wins.
std::string PrefValue(const testing_support::GameRun& run, const std::string& key) {
  for (const auto* line : run.All("key")) {
    if ((*line)["key"] == key) return (*line)["kind"].get<std::string>() + ":" + (*line)["value"].dump();
  }
  return "not printed";
}

// A new player waits on the privacy terms, accepts them and lands in the House; the next launch goes
// straight there.
TEST(FirstRun, AcceptingThePrivacyTermsOpensTheHouseAndIsRemembered) {
  auto dir = FreshDataDir("first-run");
  auto first = RunGame(dir,
                       "run 3\nstate\nclick AcceptButton\nrun 5\nstate\n"
                       "pref loading_privacy\npref Scene\npref Level\npref Total_Level\n");
  ASSERT_EQ(first.exitCode, 0) << first.rawOutput << first.errors;
  auto states = first.All("scene");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ((*states[0])["scene"], 0) << "nothing loads before the terms are accepted";
  EXPECT_EQ((*states[1])["scene"], 2);
  EXPECT_EQ(PrefValue(first, "loading_privacy"), "string:\"true\"");
  EXPECT_EQ(PrefValue(first, "Scene"), "int:2");
  EXPECT_EQ(PrefValue(first, "Level"), "string:\"0\"");
  EXPECT_EQ(PrefValue(first, "Total_Level"), "string:\"0\"");

  // Reusing dir is what makes this a later launch.
  auto second = RunGame(dir, "run 5\nstate\nbuttons\n");
  ASSERT_EQ(second.exitCode, 0) << second.rawOutput;
  EXPECT_EQ((*second.First("scene"))["scene"], 2) << "a later launch loads without asking again";
  for (const auto& button : (*second.First("buttons"))["buttons"]) {
    EXPECT_NE(button["name"], "AcceptButton");
  }
}

}  // namespace
