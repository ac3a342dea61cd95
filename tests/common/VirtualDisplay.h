#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name);
// This process's environment with DISPLAY set and no forced video driver.
std::vector<std::string> DisplayEnv(const std::string& display);
// Starts a program with standard output in `out` and standard error beside it (`out`.err); -1 on failure.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const std::filesystem::path& out);
// The exit code, or -1 when the process still runs after `limit` (it is then killed).
int Wait(pid_t pid, std::chrono::milliseconds limit);
std::string Slurp(const std::filesystem::path& file);

// A virtual X display (Xvfb) for one test, stopped when the object goes.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& work);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool running() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace testing_support
