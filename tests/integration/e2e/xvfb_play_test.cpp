#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/RunGame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path p = fs::path(dir) / name;
    if (::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

// The environment of this process with DISPLAY set and no forced video driver.
std::vector<std::string> DisplayEnv(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v(*e);
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("DISPLAY=" + display);
  return env;
}

pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const fs::path& out) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (out.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit code, or -1 when the process is still running after `limit` (it is then killed).
int Wait(pid_t pid, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts a virtual X display for the test and stops it afterwards.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const fs::path& work) {
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return;
    for (int n = 90; n < 160; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
      name_ = ":" + std::to_string(n);
      pid_ = Spawn({xvfb, name_, "-screen", "0", "800x1100x24", "-nolisten", "tcp"}, DisplayEnv(name_), work / "xvfb.log");
      for (int i = 0; i < 250 && pid_ > 0 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i) std::this_thread::sleep_for(20ms);
      break;
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Wait(pid_, 5s);
    }
  }
  bool running() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The windowed game, driven by a real X pointer event: clicking Accept on the privacy popup is saved.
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

  // Every assignment is committed at once, so the killed game's choice is on disk.
  auto store = prefs_sqlite::SqlitePrefStore::Open(work / "data");
  ASSERT_TRUE(store.store) << store.message;
  auto accepted = store.store->Get("loading_privacy");
  ASSERT_TRUE(accepted.has_value()) << Slurp(work / "game.log.err").substr(0, 3000);
  EXPECT_EQ(std::get<std::string>(*accepted), "true");
  store.store.reset();
  fs::remove_all(work);
}

}  // namespace
