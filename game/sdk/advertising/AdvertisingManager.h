#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "game/sdk/AdActionParams.h"
#include "game/sdk/ServicesInitializer.h"
#include "game/sdk/advertising/AdvertisingControllers.h"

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
// Whether the device is online; always true on the desktop unless a test says otherwise.
bool& InternetReachable();

// Routes show and hide requests to the first ad network that has an ad, keeps lock reasons per ad
// kind, and hides the banner while a full-screen ad shows.
class AdvertisingManager : public ServicesInitializer {
 public:
  AdvertisingManager();
  ~AdvertisingManager() override;

  AdEvent OnAdRespond, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClicked, OnAdsFullyWatch;

  void Initialize(const AdvertisingManagerSettings& settings);
  bool IsAdTypeAvailable(AdType adType, const std::string& placement);
  std::string GetPlacementForAdType(AdType adType);
  void TryShowAdByModule(AdType type, const std::string& placement, const AdCallback& callback);
  void TryHideAdByModule(AdType type, const AdCallback& callback);
  void LockAd(AdType adType, const std::string& reason);
  void UnlockAd(AdType adType, const std::string& reason);
  void ValidateIntegration();
  bool IsFullScreenAdShowing() const;
  bool IsBannerShowing() const;

  // The facade's handlers: loaded, opened, show-failed, closed, clicked and rewarded notices.
  void AttachFacade();
  void DetachFacade();

 protected:
  void AvailableServicesOnCollectionChanged(const std::shared_ptr<IInitializable>& service, bool added) override;

 private:
  void ShowAdByModule(AdType type, const std::string& placement, const AdCallback& callback);
  void UpdateBannerVisibility(const std::string& placement, const AdCallback& callback);
  bool Locked(AdType type) const;

  BannerController _bannerController;
  InterstitialController _interstitialController;
  RewardedVideoController _rewardedVideoController;
  std::map<std::type_index, std::shared_ptr<IAdvertisingService>> _availableAdvertisingServices;
  bool _isNeedShowBanner = false;
  std::map<AdType, std::vector<std::string>> _lockAdReasons;
  AnalyticsAdsService* _analyticsAdsService = nullptr;
  engine::Connections connections_;
  engine::Connections serviceConnections_;
  engine::Connections facade_;
};

}  // namespace plumix_sdk::module::advertising
