#pragma once
#include <string_view>

namespace kestrune::flow_detail {

// Logs the error an out-of-range argument raises, naming the argument and the value. The caller
// then abandons the operation; the game goes on, as it does after any logged failure.
void ReportArgumentOutOfRange(std::string_view argument, long long value);

}  // namespace kestrune::flow_detail
