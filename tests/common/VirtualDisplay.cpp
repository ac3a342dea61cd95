/*
 * Starts helper programs and a private Xvfb server for tests that need a real window. FindProgram
 * gives the full path that Spawn needs, DisplayEnv points a child at one display, and Wait
 * collects its exit code within a limit. VirtualDisplay starts Xvfb, reads the display number from
 * a pipe and keeps the process until it is destroyed. Check running() before using name(), since a
 * failed start leaves the object without a display.
 */
#include "tests/common/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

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

std::vector<std::string> DisplayEnv(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v(*e);
    // Dropping the old DISPLAY leaves the one added below as the single entry. The other two could
    // steer SDL away from X11.
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("DISPLAY=" + display);
  return env;
}

// The arguments come by value because argv and envp need writable strings that last through the
// spawn.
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
  // posix_spawn does no PATH lookup, so args[0] must be a path. The pid is unspecified after a
  // failure, hence the reset to -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Polls every 20 ms without blocking, so the limit holds even for a hung child. The pid must be a
// child of this process.
int Wait(pid_t pid, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  // Reaps the killed child so that no zombie stays behind.
  waitpid(pid, &status, 0);
  return -1;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

VirtualDisplay::VirtualDisplay(const fs::path& work) {
  std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) return;
  // Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients. Choosing
  // the number here raced with tests running beside this one: two servers on one number, and the
  // first test to finish took the display away from the other.
  int ready[2];
  // Close-on-exec keeps both original pipe ends out of Xvfb; the copy made on fd 3 below lacks the
  // flag and stays open.
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  std::vector<std::string> args = {xvfb, "-displayfd", "3", "-screen", "0", "800x1100x24", "-nolisten", "tcp"};
  std::vector<std::string> env = DisplayEnv("");
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  fs::path log = work / "xvfb.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (log.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  std::string number;
  auto end = std::chrono::steady_clock::now() + 20s;
  while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
    pollfd pfd{ready[0], POLLIN, 0};
    // Waits 100 ms at most, so the 20 s deadline is looked at again even when nothing arrives.
    if (::poll(&pfd, 1, 100) <= 0) continue;
    char c = 0;
    // A read of 0 bytes means Xvfb exited: this process has closed its own write end, so the pipe
    // reports end of file.
    if (::read(ready[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number.push_back(c);
  }
  ::close(ready[0]);
  // No digit arrived, through a timeout or an early exit. The server is stopped and pid_ goes back
  // to -1, so running() is false and the destructor has nothing to signal.
  if (number.empty()) {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Wait(pid_, 5s);
    }
    pid_ = -1;
    return;
  }
  // The digits "7" and a newline give the name ":7".
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    // SIGTERM lets Xvfb shut down in order; Wait falls back to SIGKILL after 5 s.
    kill(pid_, SIGTERM);
    Wait(pid_, 5s);
  }
}

}  // namespace testing_support
