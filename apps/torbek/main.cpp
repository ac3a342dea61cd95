/*
 * Parses the options and settles what needs no running game first: bad options, help and the data
 * check each return before RunGame. The exit code tells the outcomes apart: 2 for bad options, 0
 * for help, 0 or 1 for the check, 3 when the game's own data has faults, and otherwise whatever
 * RunGame returns.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/torbek/AppOptions.h"
#include "apps/torbek/GameApp.h"
#include "game/datacheck/DataCheck.h"
#include "game/economy/EconomyData.h"

namespace {

// The folder the game loads its designer data from.
std::filesystem::path ShippedData() { return kestrune::DataFolder().parent_path(); }

int CheckData(const std::string& dir) {
  std::filesystem::path folder = dir.empty() ? ShippedData() : std::filesystem::path(dir);
  auto faults = kestrune::datacheck::CheckData(folder);
  // Faults are the requested result here, so they go to stdout; main sends them to stderr when
  // they prevent a start.
  for (const auto& fault : faults) std::printf("%s\n", kestrune::datacheck::FormatFault(fault).c_str());
  if (faults.empty()) std::printf("torbek: the data in %s passes the check\n", folder.string().c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "torbek: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options->checkData) return CheckData(parsed.options->checkDataDir);
  // A shipped game's data is part of the build: playing on broken data would only play wrong.
  if (auto faults = kestrune::datacheck::CheckData(ShippedData()); !faults.empty()) {
    std::fprintf(stderr, "torbek: the game's data has faults; it will not start:\n");
    for (const auto& fault : faults) std::fprintf(stderr, "%s\n", kestrune::datacheck::FormatFault(fault).c_str());
    return 3;
  }
  return app::RunGame(*parsed.options);
}
