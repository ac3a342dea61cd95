#pragma once
#include <filesystem>
#include <string>

#include "game/datacheck/DataFault.h"

namespace kestrune::datacheck {

// The checks of one kind of file each; all add to `faults` and never stop at the first.
void CheckJsonSyntax(const std::filesystem::path& assets, DataFaults& faults);
void CheckLoaders(const std::filesystem::path& assets, DataFaults& faults);
void CheckCostTables(const std::filesystem::path& assets, DataFaults& faults);
void CheckLocalization(const std::filesystem::path& assets, DataFaults& faults);
void CheckDialogs(const std::filesystem::path& assets, DataFaults& faults);

// A loader's "<file>: <field>: <what>" as a fault placed at the field in that file.
DataFault FaultFromLoader(const std::filesystem::path& assets, const std::string& error);
// A path under the data folder as the check names it.
std::string Relative(const std::filesystem::path& assets, const std::filesystem::path& file);

}  // namespace kestrune::datacheck
