/*
 * Holds reported events in memory until SendEventsBuffer records them in the log in the order they
 * came; Reset drops those still waiting.
 */
#include "services/analytics/AppMetrica.h"

#include "engine/core/StaticState.h"

namespace analytics_sinks {

void AppMetrica::Activate(const std::string& apiKey, bool logs) {
  activated_ = true;
  hasKey_ = !apiKey.empty();
  logs_ = logs;
}

void AppMetrica::ReportEvent(const std::string& name, std::vector<Param> params) {
  buffer_.push_back(Pending{name, std::move(params)});
}

void AppMetrica::SendEventsBuffer() {
  std::vector<Pending> pending;
  // Swapping empties the buffer before anything is recorded, so no event is sent twice.
  pending.swap(buffer_);
  for (Pending& event : pending) log_.Record("event", std::move(event.name), std::move(event.params));
}

void AppMetrica::Reset() {
  log_.Clear();
  buffer_.clear();
  activated_ = false;
  hasKey_ = false;
  logs_ = false;
}

AppMetrica& appMetrica() {
  static AppMetrica* instance = [] {
    static AppMetrica service;
    // Runs only on the first call, so the reset is registered once.
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace analytics_sinks
