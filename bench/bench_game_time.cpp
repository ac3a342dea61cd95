#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kHour = 3600.0;

// Runs the headless game on a script; false when it could not start or failed.
bool RunGame(const fs::path& data, const fs::path& script) {
  std::string binary = TORBEK_BINARY;
  std::vector<std::string> args{binary, "--headless", "--data-dir", data.string(), "--script", script.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (started) waitpid(pid, &status, 0);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An hour of game time in the House at the default 1/60 s step (216,000 frames), nobody touching the
// screen, as a player's headless run does it: the real binary on a save that has accepted the terms,
// from its start to its exit. game_time_per_wall_time is how many seconds of play one second buys.
void BM_HeadlessIdleHour(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("torbek-bench-hour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "accept.script") << "click AcceptButton\nrun 6\nquit\n";
  std::ofstream(dir / "hour.script") << "run " << kHour << "\nquit\n";
  if (!RunGame(dir / "seed", dir / "accept.script")) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "data");
    fs::copy(dir / "seed", dir / "data", fs::copy_options::recursive);
    state.ResumeTiming();
    if (!RunGame(dir / "data", dir / "hour.script")) {
      state.SkipWithError("the hour did not run");
      break;
    }
  }
  state.counters["game_time_per_wall_time"] =
      benchmark::Counter(kHour * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessIdleHour)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
