/*
 * Drives the SDL probe program through a real X server: a virtual display starts, the probe opens
 * its window there, and xdotool finds the window and clicks its middle. The click should end the
 * probe with code 0 and leave a count of one in its SQLite store. The order matters, since the
 * store is read after the probe process is gone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "services/prefs_sqlite/SqlitePrefStore.h"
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

TEST(XDisplay, ARealPointerClickReachesTheGameAndItsSave) {
  std::string xdotool = FindProgram("xdotool");
  if (FindProgram("Xvfb").empty() || xdotool.empty()) {
    GTEST_SKIP() << "Xvfb or xdotool is missing (apt-get install xvfb xdotool); the X display test did not run";
  }
  fs::path work = fs::temp_directory_path() / ("torbek-xvfb-" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left by an earlier run is cleared first.
  fs::remove_all(work);
  fs::create_directories(work / "data");
  VirtualDisplay display(work);
  ASSERT_TRUE(display.running()) << Slurp(work / "xvfb.log.err");
  auto env = DisplayEnv(display.name());

  pid_t probe = Spawn({TORBEK_SDL_PROBE, (work / "data").string()}, env, work / "probe.log");
  ASSERT_GT(probe, 0);
  pid_t search = Spawn({xdotool, "search", "--sync", "--onlyvisible", "--name", "Torbek probe"}, env, work / "search.out");
  ASSERT_EQ(Wait(search, 20s), 0) << "the window never showed: " << Slurp(work / "probe.log.err");
  std::string window = Slurp(work / "search.out");
  // xdotool prints one window id per line; the first is kept without its newline, as it becomes an
  // argument of the next command.
  window = window.substr(0, window.find('\n'));
  // The window is 540 x 960; the button sits in its middle.
  pid_t click = Spawn({xdotool, "mousemove", "--window", window, "270", "480", "click", "1"}, env, work / "click.out");
  EXPECT_EQ(Wait(click, 10s), 0) << Slurp(work / "click.out.err");
  EXPECT_EQ(Wait(probe, 20s), 0) << "the click did not end the probe: " << Slurp(work / "probe.log.err").substr(0, 3000);

  auto store = prefs_sqlite::SqlitePrefStore::Open(work / "data");
  ASSERT_TRUE(store.store) << store.message;
  EXPECT_EQ(store.store->GetInt("clicks"), 1);
  // Let go of the store before its folder is deleted.
  store.store.reset();
  fs::remove_all(work);
}

}  // namespace
