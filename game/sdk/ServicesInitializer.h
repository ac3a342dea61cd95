#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace plumix_sdk {

enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3 };
const char* InitializationStatusName(InitializationStatus status);

class IInitializable;
// Each service raises this once it has started; it may do so at once, later, or never.
using ServiceInitializedEvent = engine::Event<IInitializable*, InitializationStatus>;

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  ServiceInitializedEvent OnServiceInitialized;
  virtual int Priority() const = 0;
  virtual void Initialize(bool isTrackingEnabled) = 0;
  // The class name, for log lines ("AppMetricaAnalyticsService").
  std::string TypeName() const;
};

// Starts services in ascending priority and follows their reports. A service that has not reported
// within the timeout counts as failed, so one silent service cannot hold everyone back.
class ServicesInitializer {
 public:
  virtual ~ServicesInitializer() = default;
  using Services = std::vector<std::shared_ptr<IInitializable>>;

  engine::Event<InitializationStatus> OnInitialized;
  bool IsInitialized() const { return _isInitialized; }

  void Initialize(const Services& services, bool isTrackingEnabled);
  // Reports as failed every pending service that started `timeoutSeconds` or more before `now`.
  void ExpireOverdue(double now);
  void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
  // Real seconds; the world's unscaled time unless a test sets another clock.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  const Services& AvailableServices() const { return _availableServices; }
  std::size_t PendingCount() const { return _initializingServices.size(); }

 protected:
  virtual void BeforeInitializationCallback(InitializationStatus) {}
  virtual void AfterInitializationCallback(InitializationStatus) {}
  virtual void AvailableServicesOnCollectionChanged(const std::shared_ptr<IInitializable>& /*service*/,
                                                    bool /*added*/) {}

 private:
  struct Pending {
    std::shared_ptr<IInitializable> service;
    double startedAt = 0.0;
    engine::ScopedConnection report;
  };
  void OnReport(IInitializable* service, InitializationStatus status);
  void Finish(InitializationStatus status);
  double Now() const;

  Services _availableServices;
  std::vector<Pending> _initializingServices;
  bool _isAnyServiceInitializationFailed = false;
  bool _isInitialized = false;
  double timeoutSeconds_ = 10.0;
  std::function<double()> clock_;
};

}  // namespace plumix_sdk
