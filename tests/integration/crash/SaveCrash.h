#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace save_crash {

struct Options {
  int rounds = 30;
  unsigned seed = 20;
  std::filesystem::path dataDir;  // one folder for every round; made fresh when empty
  int maxDelayMs = 1500;          // kills come at a random moment up to this long after the start or the first frame of play
};

struct Report {
  int rounds = 0;
  int purchases = 0;                // on the purchase counter of the last round
  std::vector<std::string> faults;  // empty when every round kept a sound save
};

// Starts the real headless game on one data folder, holds the play area and buys in the House, and
// kills it with SIGKILL at a random moment; after each kill the store must pass its integrity
// check, levels, price levels and incomes must agree with the cost tables, and no value may be
// older than the last frame the game reported.
Report Run(const Options& options, std::ostream* progress = nullptr);

}  // namespace save_crash
