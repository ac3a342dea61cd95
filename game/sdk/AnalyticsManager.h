#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/sdk/AnalyticsGameService.h"
#include "game/sdk/IAnalytics.h"
#include "game/sdk/ServicesInitializer.h"

namespace plumix_sdk {

class AnalyticsAdsService;

struct AnalyticsManagerSettings {
  bool IsTrackingEnabled = false;
  bool UseLegacyEventSystem = false;
  std::vector<std::shared_ptr<IAnalyticsService>> AnalyticsServices;
};

// The SDK's analytics side: starts the outside services in priority order and fans level notices and ad
// events out to the ones that started.
class AnalyticsManager : public ServicesInitializer {
 public:
  AnalyticsManager();
  ~AnalyticsManager() override;

  plumix_sdk::AnalyticsGameService& analyticsGameService() { return *AnalyticsGameService; }
  plumix_sdk::AnalyticsAdsService& analyticsAdsService() { return *AnalyticsAdsService; }

  void Initialize(const AnalyticsManagerSettings& settings);

  void NotifyLevelStart(int level, const EventData* data) { AnalyticsGameService->NotifyLevelStart(level, data); }
  void NotifyLevelCompleted(int level, bool completed, const EventData* data) {
    AnalyticsGameService->NotifyLevelCompleted(level, completed, data);
  }

  // The started service of type T, or null after the error log "Service with type T is empty".
  template <class T>
  T* GetService() {
    auto it = _availableAnalyticServices.find(std::type_index(typeid(T)));
    if (it == _availableAnalyticServices.end()) {
      LogMissingService(typeid(T));
      return nullptr;
    }
    return static_cast<T*>(it->second.get());
  }

  std::unique_ptr<plumix_sdk::AnalyticsAdsService> AnalyticsAdsService;
  std::unique_ptr<plumix_sdk::AnalyticsGameService> AnalyticsGameService;

 protected:
  void AvailableServicesOnCollectionChanged(const std::shared_ptr<IInitializable>& service, bool added) override;

 private:
  static void LogMissingService(const std::type_info& type);

  std::map<std::type_index, std::shared_ptr<IInitializable>> _availableAnalyticServices;
};

}  // namespace plumix_sdk
