#include "services/browser/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/core/Log.h"

extern char** environ;

namespace services {

bool DesktopUrlOpener::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  // Children are not waited for; let the system reap them.
  std::signal(SIGCHLD, SIG_IGN);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::log::Warning("No browser could be started (xdg-open is missing)");
    return false;
  }
  return true;
}

}  // namespace services
