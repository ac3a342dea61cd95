/*
 * Runs the separate checks over one data folder, collects their faults in a single list and
 * removes the repeats. The order of the calls matters, since of two matching faults the earlier
 * one survives.
 */
#include "game/datacheck/DataCheck.h"

#include "game/datacheck/Checks.h"

namespace kestrune::datacheck {

namespace {

// A loader and a check of its own can name one fault twice; keep the first, which has its place.
DataFaults WithoutRepeats(DataFaults faults) {
  DataFaults kept;
  for (auto& fault : faults) {
    bool repeat = false;
    for (const auto& earlier : kept) {
      bool samePlace = fault.line > 0 && earlier.line == fault.line && earlier.column == fault.column;
      repeat = repeat || (earlier.file == fault.file && (samePlace || earlier.what.find(fault.what) != std::string::npos ||
                                                         fault.what.find(earlier.what) != std::string::npos));
    }
    if (!repeat) kept.push_back(std::move(fault));
  }
  return kept;
}

}  // namespace

DataFaults CheckData(const std::filesystem::path& assetsFolder) {
  DataFaults faults;
  std::error_code ec;
  if (!std::filesystem::is_directory(assetsFolder, ec)) {
    faults.push_back({assetsFolder.string(), 0, 0, "not a folder, expected the game's data folder"});
    return faults;
  }
  // One resolved form of the folder lets the checks cut it off the front of file paths.
  const auto assets = std::filesystem::weakly_canonical(assetsFolder, ec);
  CheckJsonSyntax(assets, faults);
  CheckLoaders(assets, faults);
  CheckCostTables(assets, faults);
  CheckLocalization(assets, faults);
  CheckDialogs(assets, faults);
  return WithoutRepeats(std::move(faults));
}

}  // namespace kestrune::datacheck
