/*
 * Prints a fault on one line; one without a place shows 0:0.
 */
#include "game/datacheck/DataFault.h"

namespace kestrune::datacheck {

std::string FormatFault(const DataFault& fault) {
  return fault.file + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + fault.what;
}

}  // namespace kestrune::datacheck
