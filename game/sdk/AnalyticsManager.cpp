/*
 * Connects the outside analytics services with the two services that fan out level and ad events.
 * Initialize passes the settings on and starts the services through ServicesInitializer. The
 * collection callback then keeps a map by concrete type, which GetService searches. A level notice
 * also resets the ads service's memory of needed ads through the event connected in the
 * constructor.
 */
#include "game/sdk/AnalyticsManager.h"

#include "game/core/TypeName.h"
#include "game/sdk/AnalyticsAdsService.h"
#include "game/sdk/SdkLog.h"

namespace plumix_sdk {

// The handler holds a bare pointer to the ads service. That member is declared before the game
// service, so it is destroyed after it and outlives the event.
AnalyticsManager::AnalyticsManager()
    : AnalyticsAdsService(std::make_unique<plumix_sdk::AnalyticsAdsService>()),
      AnalyticsGameService(std::make_unique<plumix_sdk::AnalyticsGameService>()) {
  // The first "needed" event after a level notice is always sent.
  AnalyticsGameService->OnAnyEventSent.Connect([ads = AnalyticsAdsService.get()] { ads->ClearAdNeededMemory(); });
}

// Defined here because the header only declares AnalyticsAdsService, and unique_ptr needs the full
// type to delete it.
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Initialize(const AnalyticsManagerSettings& settings) {
  // Set before the services start, so level events sent during the start already follow the chosen
  // system.
  AnalyticsGameService->IsLegacyEventSystemEnabled = settings.UseLegacyEventSystem;
  Services services(settings.AnalyticsServices.begin(), settings.AnalyticsServices.end());
  ServicesInitializer::Initialize(services, settings.IsTrackingEnabled);
}

void AnalyticsManager::AvailableServicesOnCollectionChanged(const std::shared_ptr<IInitializable>& service,
                                                           bool added) {
  // typeid on a reference to a polymorphic object gives its concrete class, so GetService must ask
  // for that exact class, not a base. A second service of the same class replaces the first.
  const IInitializable& s = *service;
  if (added) {
    _availableAnalyticServices[std::type_index(typeid(s))] = service;
  } else {
    _availableAnalyticServices.erase(std::type_index(typeid(s)));
  }
}

void AnalyticsManager::LogMissingService(const std::type_info& type) {
  SdkLogError("Service with type " + module::core::SimpleClassName(type) + " is empty");
}

}  // namespace plumix_sdk
