#pragma once
#include "engine/core/UrlOpener.h"

namespace services {

// Hands an address to the desktop's browser through xdg-open, started directly (no shell), so the
// address is one argument and can never become a command.
class DesktopUrlOpener final : public engine::UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace services
