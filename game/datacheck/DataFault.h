#pragma once
#include <string>
#include <vector>

namespace kestrune::datacheck {

// One fault of a designer file: where (1-based line and column; 0 when the whole file) and what.
struct DataFault {
  std::string file;  // relative to the data folder: "tables/Camera.csv"
  int line = 0;
  int column = 0;
  std::string what;  // what is wrong, then what was expected
};

// "file:line:column: what".
std::string FormatFault(const DataFault& fault);

using DataFaults = std::vector<DataFault>;

}  // namespace kestrune::datacheck
