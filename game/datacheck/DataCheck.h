#pragma once
#include <filesystem>

#include "game/datacheck/DataFault.h"

namespace kestrune::datacheck {

// Reads every file of a data folder (tables/, data/, settings/, art/) the way the game does and
// reports every fault found; an empty list means the game can start on this data.
DataFaults CheckData(const std::filesystem::path& assetsFolder);

}  // namespace kestrune::datacheck
