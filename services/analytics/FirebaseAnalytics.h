#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

struct FirebaseApp {
  std::string name = "[DEFAULT]";
};

// Firebase Analytics: events with typed parameters, to analytics/firebase.jsonl.
class FirebaseAnalytics {
 public:
  FirebaseAnalytics();
  ~FirebaseAnalytics();
  FirebaseAnalytics(const FirebaseAnalytics&) = delete;
  FirebaseAnalytics& operator=(const FirebaseAnalytics&) = delete;

  // Answers on a background thread; the continuation runs there, so it must only store its result.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  // What the next checks answer (Available unless told otherwise).
  void SetDependencyAnswer(DependencyStatus status);
  // Blocks until every check asked so far has answered.
  void WaitForChecks();

  FirebaseApp* DefaultInstance() { return &app_; }

  void LogEvent(const std::string& name, std::vector<Param> params);
  const EventLog& log() const { return log_; }

  void Reset();

 private:
  EventLog log_{"firebase.jsonl"};
  FirebaseApp app_;
  std::mutex mutex_;
  DependencyStatus answer_ = DependencyStatus::Available;
  std::vector<std::thread> checks_;
};

FirebaseAnalytics& firebase();

}  // namespace analytics_sinks
