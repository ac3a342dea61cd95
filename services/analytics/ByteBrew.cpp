/*
 * Converts text pairs into log parameters in the order given, and keeps one shared instance whose
 * reset is registered on first use. Recording does not depend on initialized_.
 */
#include "services/analytics/ByteBrew.h"

#include "engine/core/StaticState.h"

namespace analytics_sinks {

void ByteBrew::NewCustomEvent(const std::string& eventName,
                              const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::vector<Param> params;
  params.reserve(parameters.size());
  for (const auto& [name, value] : parameters) params.push_back({name, value});
  log_.Record("custom", eventName, std::move(params));
}

// Clearing the log also closes its file; the next event reopens it.
void ByteBrew::Reset() {
  log_.Clear();
  initialized_ = false;
  hasKeys_ = false;
}

ByteBrew& byteBrew() {
  static ByteBrew* instance = [] {
    static ByteBrew service;
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace analytics_sinks
