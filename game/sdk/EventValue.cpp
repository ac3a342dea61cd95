/*
 * Turns event values into text and treats a vector of pairs as a small ordered map. Lookups scan
 * from the front, so SetProperty changes the first match and keeps its position.
 */
#include "game/sdk/EventValue.h"

#include <cstdio>

namespace plumix_sdk {

std::string EventValueText(const EventValue& value) {
  struct Visitor {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
    // Widened to double before printing, so 0.1f comes out as 0.100000001490116, while the double
    // 0.1 prints as 0.1.
    std::string operator()(float v) const { return (*this)(static_cast<double>(v)); }
    std::string operator()(double v) const {
      char text[32];
      std::snprintf(text, sizeof text, "%.15g", v);
      return text;
    }
  };
  return std::visit(Visitor{}, value);
}

bool ContainsKey(const EventData& data, const std::string& key) {
  for (const auto& entry : data) {
    if (entry.first == key) return true;
  }
  return false;
}

void SetProperty(EventData& data, const std::string& key, EventValue value) {
  for (auto& entry : data) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  data.emplace_back(key, std::move(value));
}

}  // namespace plumix_sdk
