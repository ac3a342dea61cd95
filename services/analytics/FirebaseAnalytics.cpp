/*
 * Logs events and answers dependency checks, each on a thread of its own that is kept until
 * WaitForChecks joins it. The mutex guards only the configured answer and the thread list;
 * LogEvent does not take it.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include "engine/core/StaticState.h"

namespace analytics_sinks {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

FirebaseAnalytics::FirebaseAnalytics() = default;

// Destroying a thread that is still joinable ends the program, so all are joined first.
FirebaseAnalytics::~FirebaseAnalytics() { WaitForChecks(); }

void FirebaseAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  std::lock_guard lock(mutex_);
  // Copied now, so a later SetDependencyAnswer does not change a check already asked.
  DependencyStatus answer = answer_;
  checks_.emplace_back([answer, continuation = std::move(continuation)] {
    if (continuation) continuation(answer);
  });
}

void FirebaseAnalytics::SetDependencyAnswer(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  answer_ = status;
}

void FirebaseAnalytics::WaitForChecks() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but joined without it, so a continuation that needs the mutex can
    // still finish. A continuation must not call this itself, as a thread cannot join itself.
    running.swap(checks_);
  }
  for (std::thread& t : running) t.join();
}

void FirebaseAnalytics::LogEvent(const std::string& name, std::vector<Param> params) {
  log_.Record("event", name, std::move(params));
}

void FirebaseAnalytics::Reset() {
  // First, so no earlier continuation is still running when the state is cleared.
  WaitForChecks();
  log_.Clear();
  SetDependencyAnswer(DependencyStatus::Available);
}

FirebaseAnalytics& firebase() {
  static FirebaseAnalytics* instance = [] {
    static FirebaseAnalytics service;
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace analytics_sinks
