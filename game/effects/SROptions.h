#pragma once

// The developer console's options; its one action proves the console reaches the game's log.
class SROptions {
 public:
  void Log();
};
