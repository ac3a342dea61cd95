// Kills the real headless game many times on one data folder and checks the save after each kill.
//   save_crash_harness [--rounds N] [--seed S] [--max-delay-ms M] [--data-dir DIR]
// Run from the build folder (or set TORBEK_BINARY_DIR and TORBEK_SOURCE_DIR). Exit code 1 on a fault.
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/integration/crash/SaveCrash.h"

int main(int argc, char** argv) {
  save_crash::Options options;
  options.rounds = 200;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    std::string value = argv[i + 1];
    if (flag == "--rounds") {
      options.rounds = std::stoi(value);
    } else if (flag == "--seed") {
      options.seed = static_cast<unsigned>(std::stoul(value));
    } else if (flag == "--max-delay-ms") {
      options.maxDelayMs = std::stoi(value);
    } else if (flag == "--data-dir") {
      options.dataDir = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  save_crash::Report report = save_crash::Run(options, &std::cout);
  for (const auto& fault : report.faults) std::cout << "FAULT " << fault << "\n";
  std::cout << report.rounds << " kills, " << report.faults.size() << " faults, " << report.purchases
            << " purchases\n";
  return report.faults.empty() ? 0 : 1;
}
