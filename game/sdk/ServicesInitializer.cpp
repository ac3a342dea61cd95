/*
 * Starts a batch of services in priority order and folds their separate reports into one overall
 * outcome. Initialize lists each service as pending, connects to its event and starts it; OnReport
 * takes it off the list, and the report that empties the list leads to Finish. ExpireOverdue
 * passes silent services to OnReport as failed, so both paths share one bookkeeping. Nothing here
 * runs a timer: the owner has to call ExpireOverdue with times from the clock that Now reads.
 */
#include "game/sdk/ServicesInitializer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/TypeName.h"
#include "game/sdk/SdkLog.h"

namespace plumix_sdk {

const char* InitializationStatusName(InitializationStatus status) {
  switch (status) {
    case InitializationStatus::None: return "None";
    case InitializationStatus::Success: return "Success";
    case InitializationStatus::Failed: return "Failed";
    case InitializationStatus::Warning: return "Warning";
  }
  return "Unknown";
}

// typeid on a polymorphic object gives the derived class, so a service needs no name of its own.
std::string IInitializable::TypeName() const { return module::core::SimpleClassName(typeid(*this)); }

double ServicesInitializer::Now() const {
  if (clock_) return clock_();
  engine::World* world = engine::World::current();
  return world ? world->time().unscaledTime : 0.0;
}

void ServicesInitializer::Initialize(const Services& services, bool isTrackingEnabled) {
  if (services.empty()) {
    BeforeInitializationCallback(InitializationStatus::None);
    _isInitialized = true;
    OnInitialized.Raise(InitializationStatus::None);
    return;
  }
  Services ordered;
  for (const auto& service : services) {
    if (!service) continue;
    bool pending = std::any_of(_initializingServices.begin(), _initializingServices.end(),
                               [&](const Pending& p) { return p.service == service; });
    if (pending) continue;
    // The whole batch is listed before any service starts; otherwise a first service that reports
    // at once would empty the list and finish the start too early.
    _initializingServices.push_back(Pending{service, Now(), {}});
    ordered.push_back(service);
  }
  // Lower numbers start first, and services of equal priority keep the order in which they were
  // passed.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
  for (const auto& service : ordered) {
    auto it = std::find_if(_initializingServices.begin(), _initializingServices.end(),
                           [&](const Pending& p) { return p.service == service; });
    // A service that reported at once while an earlier one started is no longer pending.
    if (it == _initializingServices.end()) continue;
    // Connected before the start, because a service may report from inside its own Initialize.
    it->report = service->OnServiceInitialized.Connect(
        [this](IInitializable* s, InitializationStatus status) { OnReport(s, status); });
    service->Initialize(isTrackingEnabled);
  }
}

void ServicesInitializer::OnReport(IInitializable* service, InitializationStatus status) {
  auto it = std::find_if(_initializingServices.begin(), _initializingServices.end(),
                         [&](const Pending& p) { return p.service.get() == service; });
  // Reports of a service that is not pending (a second one, or one after its timeout) change nothing.
  if (it == _initializingServices.end()) return;
  // Holds the service through the callbacks and the erase, which drops the pending entry's
  // reference.
  std::shared_ptr<IInitializable> keep = it->service;
  if (status == InitializationStatus::Success) {
    _availableServices.push_back(keep);
    AvailableServicesOnCollectionChanged(keep, true);
  } else if (status == InitializationStatus::Failed) {
    _isAnyServiceInitializationFailed = true;
    SdkLogError("Service " + service->TypeName() + " initialized " + "with status " +
                InitializationStatusName(status));
    auto available = std::find(_availableServices.begin(), _availableServices.end(), keep);
    if (available != _availableServices.end()) {
      _availableServices.erase(available);
      AvailableServicesOnCollectionChanged(keep, false);
    }
  }
  // Erasing drops the connection whose handler is running; the event's snapshot keeps the handler alive.
  _initializingServices.erase(std::find_if(_initializingServices.begin(), _initializingServices.end(),
                                           [&](const Pending& p) { return p.service == keep; }));
  // One failure marks the whole start as failed: Success and then Failed gives Failed. Later
  // batches do not raise OnInitialized from here again.
  if (_initializingServices.empty() && !_isInitialized) {
    Finish(_isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success);
  }
}

void ServicesInitializer::ExpireOverdue(double now) {
  // Collected first, because OnReport erases from the list being walked. With a timeout of 10, a
  // service listed at 2.0 is overdue from 12.0 on.
  std::vector<IInitializable*> overdue;
  for (const Pending& p : _initializingServices) {
    if (now - p.startedAt >= timeoutSeconds_) overdue.push_back(p.service.get());
  }
  for (IInitializable* service : overdue) {
    SdkLogWarning("Service " + service->TypeName() + " did not report its start in time");
    OnReport(service, InitializationStatus::Failed);
  }
}

void ServicesInitializer::Finish(InitializationStatus status) {
  BeforeInitializationCallback(status);
  // Set between the two, so the before-callback still sees IsInitialized() false while handlers of
  // OnInitialized see it true.
  _isInitialized = true;
  OnInitialized.Raise(status);
  AfterInitializationCallback(status);
}

}  // namespace plumix_sdk
