/*
 * Starts the game as a separate process with a script and judges it from outside, by its exit
 * code, its JSON answers and its error output. The codes seen here are 0 for a good run, 1 for a
 * failed command or a missing display, 2 for bad options and 3 for a data folder in use. Each test
 * works in its own data folder, so saves and locks do not mix.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/prefs_sqlite/DataDirLock.h"
#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

// The script opens with a comment line, which must not count as a command. A preference that does
// not exist is answered with the kind "absent" and is not an error.
TEST(AutomationTest, AnswersQueriesWithOneJsonObjectPerLine) {
  auto dir = FreshDataDir("queries");
  auto run = RunGame(dir, R"(# a comment line
frames 3
state
pref NoSuchKey
clock +600
buttons
)");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto* state = run.First("scene");
  ASSERT_NE(state, nullptr) << run.rawOutput;
  EXPECT_TRUE((*state)["scene"].is_number_integer());
  const auto* pref = run.First("key");
  ASSERT_NE(pref, nullptr);
  EXPECT_EQ((*pref)["kind"], "absent");
  ASSERT_NE(run.First("buttons"), nullptr);
}

TEST(AutomationTest, AFailedCommandNamesItsLineAndEndsTheRunUnlessKeepGoing) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"frames 1\nfly away\nstate\n", "unknown command"},
      {"frames 1\nclick NoSuchButton\nstate\n", "no object named"},
      {"frames 1\ntap 2 0.5\nstate\n", "screen fractions"},
      {"frames 1\nclock soon\nstate\n", "clock"},
      {"frames 1\nrun -1\nstate\n", "not negative"},
  };
  for (const Case& c : cases) {
    auto dir = FreshDataDir("errors");
    auto run = RunGame(dir, c.script);
    EXPECT_EQ(run.exitCode, 1) << c.script;
    const auto* error = run.First("error");
    ASSERT_NE(error, nullptr) << c.script;
    EXPECT_EQ((*error)["line"], 2) << c.script;
    EXPECT_NE((*error)["error"].get<std::string>().find(c.reason), std::string::npos) << (*error)["error"];
    EXPECT_EQ(run.First("scene"), nullptr) << "the run stops at the failure";

    // With --keep-going the later commands are answered, but the exit code still reports that
    // something failed.
    auto kept = RunGame(dir, c.script, {"--keep-going"});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_NE(kept.First("scene"), nullptr) << "--keep-going carries on";
  }
}

TEST(AutomationTest, InvalidUtf8AndBadNumbersAnswerWithValidJsonErrors) {
  auto dir = FreshDataDir("hostile");
  auto run = RunGame(dir, "fly\xff\xfe away\npref \xc3(\nrun 1e308\nframes 2147483648\nclock ++5\nstate\n",
                     {"--keep-going"});
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  std::size_t printed = 0;
  // Counts the printed lines, to compare with the number that could be parsed as JSON.
  for (char ch : run.rawOutput) printed += ch == '\n';
  EXPECT_EQ(run.lines.size(), printed) << "every answer is valid JSON: " << run.rawOutput;
  auto errors = run.All("error");
  ASSERT_EQ(errors.size(), 4u) << run.rawOutput;
  // These three bytes are U+FFFD in UTF-8, the replacement character that takes the place of the
  // invalid bytes when the command is quoted.
  EXPECT_NE((*errors[0])["error"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ((*errors[1])["line"], 3);
  const auto* pref = run.First("key");
  ASSERT_NE(pref, nullptr);
  EXPECT_EQ((*pref)["kind"], "absent");
  EXPECT_NE(run.First("scene"), nullptr);
}

TEST(AutomationTest, QuitEndsTheScriptAndBadOptionsAreRefused) {
  auto dir = FreshDataDir("quit");
  auto run = RunGame(dir, "frames 1\nquit\nstate\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.First("scene"), nullptr);
  // A frame time of 0 would never move the game clock, so the option is refused at the start with
  // its own exit code.
  auto bad = RunGame(dir, "", {"--dt", "0"});
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace

namespace {

TEST(AutomationTest, ASecondGameOnTheSameDataFolderIsRefused) {
  auto dir = FreshDataDir("locked");
  std::filesystem::create_directories(dir);
  // The test itself holds the lock, in the place of a first game, so the game started below finds
  // the folder taken.
  auto held = prefs_sqlite::DataDirLock::Acquire(dir);
  ASSERT_EQ(held.status, prefs_sqlite::DataDirLock::Status::Acquired) << held.message;
  auto run = RunGame(dir, "state\n");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_NE(run.errors.find("torbek:"), std::string::npos) << run.errors;
  held.lock.reset();
  EXPECT_EQ(RunGame(dir, "state\n").exitCode, 0) << "the folder is free again once the other game ends";
}

}  // namespace

namespace {

// Without a display the window cannot open: one line says how to run instead, and no save is made.
TEST(AutomationTest, WithoutADisplayTheGameSaysSoInOneLineAndTouchesNothing) {
  auto dir = FreshDataDir("no-display");
  // The error output goes beside the data folder and not into it, so the run leaves nothing there
  // that the game did not write.
  auto err = dir.parent_path() / "no-display.err";
  // The video driver variable is removed as well as the two display variables, since a driver set
  // in the test's surroundings could let the window open without a display.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                        testing_support::GameBinary().string() + " --data-dir " + dir.string() + " 2>" +
                        err.string();
  int status = std::system(command.c_str());
  // The result of std::system is a wait status, so the exit code may be read only once it is known
  // that the command ended normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(err);
  std::string first, second;
  std::getline(in, first);
  EXPECT_NE(first.find("--headless"), std::string::npos) << first;
  EXPECT_NE(first.find("xvfb-run"), std::string::npos) << first;
  EXPECT_FALSE(std::getline(in, second)) << "one line only, then: " << second;
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3"));
}

}  // namespace
