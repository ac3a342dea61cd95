#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// The headless binary from its start to the first frame of a scene, then out. Argument 1: a player's
// usual launch, on the save the previous launch left; 0: the very first launch, which creates the save
// and waits for the disk to take it.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  const bool keepSave = state.range(0) == 1;
  auto dir = std::filesystem::temp_directory_path() / ("torbek-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto script = dir / "first-frame.script";
  std::ofstream(script) << "frames 1\nquit\n";
  std::string binary = TORBEK_BINARY;
  std::string data = (dir / "data").string();
  for (auto _ : state) {
    if (!keepSave) std::filesystem::remove_all(data);
    std::string a0 = binary, a1 = "--headless", a2 = "--data-dir", a4 = "--script", a5 = script.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), data.data(), a4.data(), a5.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the game binary");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->ArgName("keepSave")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
