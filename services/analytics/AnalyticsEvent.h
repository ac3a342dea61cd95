#pragma once
#include <string>
#include <variant>
#include <vector>

namespace analytics_sinks {

// A parameter value as the services type it: text, integer or floating.
using Value = std::variant<std::string, long long, double>;

struct Param {
  std::string name;
  Value value;
};

// One event as a service received it. `sequence` numbers the lines of the service's file; `order`
// counts every event of every service in the order they were sent (this run only).
struct RecordedEvent {
  long long sequence = 0;
  long long order = 0;
  std::string kind;  // "event", "design", "ad", "custom"
  std::string name;
  std::vector<Param> params;
};

// "text", "integer" or "float".
const char* TypeName(const Value& value);

}  // namespace analytics_sinks
