/*
 * Turns an argument name and value into one error line; it only logs, so the caller has to return
 * by itself.
 */
#include "game/flow/ArgumentOutOfRange.h"

#include <string>

#include "engine/core/Log.h"

namespace kestrune::flow_detail {

void ReportArgumentOutOfRange(std::string_view argument, long long value) {
  engine::log::Error("Specified argument was out of the range of valid values. (Parameter '" +
                     std::string(argument) + "') Actual value was " + std::to_string(value) + ".");
}

}  // namespace kestrune::flow_detail
