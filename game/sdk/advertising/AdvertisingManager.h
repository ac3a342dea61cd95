#pragma once
#include <memory>
#include <vector>

#include "game/sdk/ServicesInitializer.h"

namespace plumix_sdk {
class AnalyticsAdsService;
}

namespace plumix_sdk::module::advertising {

class IAdvertisingService;

struct AdvertisingManagerSettings {
  bool IsTrackingEnabled = false;
  std::vector<std::shared_ptr<IAdvertisingService>> AdServices;
  AnalyticsAdsService* analyticsAdsService = nullptr;
};

// The advertising settings' list of active ad-network services (none ships with the game).
std::vector<std::shared_ptr<IAdvertisingService>>& AdvertisingSettingsServices();

class AdvertisingManager : public ServicesInitializer {
 public:
  void Initialize(const AdvertisingManagerSettings& settings);
  void AttachFacade() {}
  void DetachFacade() {}
};

}  // namespace plumix_sdk::module::advertising
