/*
 * Runs the game or another program as a child process and turns its standard output into JSON
 * values that tests can search. RunGame writes the script to a file, builds the command line and
 * hands over to RunProgram, which waits for the exit before it reads the two output files back.
 * FreshDataDir supplies data folders under one per-process root.
 */
#include "tests/common/RunGame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {

// The result points into `lines`, so it is good only while this GameRun lives and `lines` is
// unchanged; null when no line has the field.
const nlohmann::json* GameRun::First(const std::string& field) const {
  for (auto& l : lines) {
    if (l.is_object() && l.contains(field)) return &l;
  }
  return nullptr;
}

std::vector<const nlohmann::json*> GameRun::All(const std::string& field) const {
  std::vector<const nlohmann::json*> out;
  for (auto& l : lines) {
    if (l.is_object() && l.contains(field)) out.push_back(&l);
  }
  return out;
}

std::filesystem::path GameBinary() {
  const char* dir = std::getenv("TORBEK_BINARY_DIR");
  // The environment variable wins over the path compiled in under the same name.
  return std::filesystem::path(dir ? dir : TORBEK_BINARY_DIR) / "apps" / "torbek" / "torbek";
}

namespace {
// Each test process keeps its data folders under one folder of its own and removes it when it exits,
// so repeated runs do not fill the disk. TORBEK_KEEP_TEST_DIRS keeps them for a look after a failure.
struct ProcessScratch {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("torbek-test-" + std::to_string(::getpid()));
  ~ProcessScratch() {
    if (std::getenv("TORBEK_KEEP_TEST_DIRS")) return;
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(root, ec);
  }
};
}  // namespace

std::filesystem::path FreshDataDir(const std::string& name) {
  // Built on the first call and destroyed at normal process exit, which is when the folders go.
  static ProcessScratch scratch;
  auto dir = scratch.root / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

namespace {
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

GameRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& stem) {
  auto outFile = stem.parent_path() / (stem.filename().string() + ".out");
  auto errFile = stem.parent_path() / (stem.filename().string() + ".err");
  std::vector<std::string> owned = args;
  std::vector<char*> argv;
  // argv points into these copies, so `owned` must not change until the spawn is done.
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  GameRun run;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal becomes 128 plus its number, as in a shell: SIGSEGV (11) gives 139. If the
    // spawn itself fails, exitCode keeps its -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.rawOutput = Slurp(outFile);
  run.errors = Slurp(errFile);
  std::istringstream lines(run.rawOutput);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a line that is not JSON comes back discarded and is left out of
    // `lines`; rawOutput still has it.
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) run.lines.push_back(std::move(parsed));
  }
  return run;
}

GameRun RunGame(const std::filesystem::path& dataDir, const std::string& script,
                const std::vector<std::string>& extraArgs) {
  auto scriptFile = dataDir.parent_path() / (dataDir.filename().string() + ".script");
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args{GameBinary().string(), "--headless", "--data-dir", dataDir.string(),
                                "--script", scriptFile.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return RunProgram(args, dataDir);
}

}  // namespace testing_support
