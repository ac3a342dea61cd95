#pragma once
#include <string_view>

namespace kestrune::flow_detail {

// Logs and throws std::out_of_range for an argument outside its range of values; the message
// names the argument and the value.
[[noreturn]] void ThrowArgumentOutOfRange(std::string_view argument, long long value);

}  // namespace kestrune::flow_detail
