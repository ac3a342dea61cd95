#pragma once
#include <sys/types.h>

#include <string>

#include "engine/core/UrlOpener.h"

namespace services {

// Hands an address to the desktop's browser through xdg-open, started directly (no shell), so the
// address is one argument and can never become a command. The child is waited for on a thread of its
// own, so it never lingers as a zombie and the process's SIGCHLD handling is left as it was.
class DesktopUrlOpener final : public engine::UrlOpener {
 public:
  // `program` is looked up on PATH; tests start something harmless instead of a browser.
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  // The last child started, 0 before any.
  pid_t lastChild() const { return lastChild_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
  pid_t lastChild_ = 0;
};

}  // namespace services
