#pragma once
#include "apps/torbek/AppOptions.h"

namespace app {

// Sets up the platform services, boots the game and runs it headless or in a window.
// Returns the process exit code.
int RunGame(const AppOptions& options);

}  // namespace app
