#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/RunGame.h"
#include "tests/common/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::DisplayEnv;
using testing_support::FindProgram;
using testing_support::Slurp;
using testing_support::Spawn;
using testing_support::VirtualDisplay;
using testing_support::Wait;

TEST(XDisplay, ClickingAcceptInTheGameWindowIsSaved) {
  std::string xdotool = FindProgram("xdotool");
  if (FindProgram("Xvfb").empty() || xdotool.empty()) {
    GTEST_SKIP() << "Xvfb or xdotool is missing (apt-get install xvfb xdotool); the game window test did not run";
  }
  fs::path work = fs::temp_directory_path() / ("torbek-xvfb-game-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "data");
  VirtualDisplay display(work);
  ASSERT_TRUE(display.running()) << Slurp(work / "xvfb.log.err");
  auto env = DisplayEnv(display.name());
  // The game is stopped from outside below, so there is no exit to check for leaks at.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");

  pid_t game = Spawn({testing_support::GameBinary().string(), "--data-dir", (work / "data").string(), "--size", "540x960"},
                     env, work / "game.log");
  ASSERT_GT(game, 0);
  pid_t search = Spawn({xdotool, "search", "--sync", "--onlyvisible", "--name", "Torbek"}, env, work / "search.out");
  ASSERT_EQ(Wait(search, 30s), 0) << "the window never showed: " << Slurp(work / "game.log.err");
  std::string window = Slurp(work / "search.out");
  window = window.substr(0, window.find('\n'));
  std::this_thread::sleep_for(1s);  // the first frames draw the popup

  // Accept sits at 50% across and 65.6% down the portrait canvas.
  pid_t click = Spawn({xdotool, "mousemove", "--window", window, "270", "630", "click", "1"}, env, work / "click.out");
  EXPECT_EQ(Wait(click, 10s), 0) << Slurp(work / "click.out.err");
  std::this_thread::sleep_for(1s);
  kill(game, SIGKILL);
  Wait(game, 10s);

  // The frame that took the click committed its writes at its end, so the killed game's choice is on disk.
  auto store = prefs_sqlite::SqlitePrefStore::Open(work / "data");
  ASSERT_TRUE(store.store) << store.message;
  auto accepted = store.store->Get("loading_privacy");
  ASSERT_TRUE(accepted.has_value()) << Slurp(work / "game.log.err").substr(0, 3000);
  EXPECT_EQ(std::get<std::string>(*accepted), "true");
  store.store.reset();
  fs::remove_all(work);
}

}  // namespace
