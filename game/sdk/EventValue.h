#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plumix_sdk {

// A value of an analytics event's properties.
using EventValue = std::variant<int, float, double, bool, std::string>;
// Properties keep the order they were added in, which is the order the services receive them.
using EventData = std::vector<std::pair<std::string, EventValue>>;

// The value as text: numbers in the invariant form, "True"/"False", texts as they are.
std::string EventValueText(const EventValue& value);
bool ContainsKey(const EventData& data, const std::string& key);
// Replaces the value of the key, or appends it.
void SetProperty(EventData& data, const std::string& key, EventValue value);

}  // namespace plumix_sdk
