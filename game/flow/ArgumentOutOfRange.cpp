#include "game/flow/ArgumentOutOfRange.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace kestrune::flow_detail {

void ThrowArgumentOutOfRange(std::string_view argument, long long value) {
  std::string message = "Specified argument was out of the range of valid values. (Parameter '" +
                        std::string(argument) + "') Actual value was " + std::to_string(value) + ".";
  engine::log::Error(message);
  throw std::out_of_range(message);
}

}  // namespace kestrune::flow_detail
