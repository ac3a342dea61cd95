/*
 * Answers show, hide and lock requests by ad kind on top of one controller per kind, and passes
 * controller events on as its own. Initialize connects the controllers to the supported services
 * and only then starts those services. The banner is kept as a wish in _isNeedShowBanner and
 * checked again whenever its visibility may change: on a loaded banner, a closed full-screen ad, a
 * lock or an unlock. AttachFacade adds a last hop that forwards events to the static events of
 * Plumix.
 */
#include "game/sdk/advertising/AdvertisingManager.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "game/sdk/AnalyticsAdsService.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/SdkLog.h"
#include "game/sdk/advertising/AdModules.h"

namespace plumix_sdk::module::advertising {

// The list is created on first use and never freed; the registered reset empties it in place, so
// references handed out earlier stay valid.
std::vector<std::shared_ptr<IAdvertisingService>>& AdvertisingSettingsServices() {
  static auto* list = [] {
    auto* l = new std::vector<std::shared_ptr<IAdvertisingService>>();
    engine::RegisterStaticReset([l] { l->clear(); });
    return l;
  }();
  return *list;
}

bool& InternetReachable() {
  // The reset returns the flag to true, so an offline setting does not outlast it.
  static bool* reachable = [] {
    auto* r = new bool(true);
    engine::RegisterStaticReset([r] { *r = true; });
    return r;
  }();
  return *reachable;
}

AdvertisingManager::AdvertisingManager() {
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) _lockAdReasons[type] = {};
  for (AdvertisingController* c :
       {static_cast<AdvertisingController*>(&_interstitialController),
        static_cast<AdvertisingController*>(&_rewardedVideoController),
        static_cast<AdvertisingController*>(&_bannerController)}) {
    // The same handler is connected to all three controllers, so it checks the ad kind. The banner
    // is updated before the event goes on, so listeners see IsBannerShowing after the change.
    connections_ += c->OnAdRespond.Connect([this](const IAdActionParams& p) {
      if (p.AdType() == AdType::Banner && p.ActionResultType() == AdActionResultType::Success) {
        UpdateBannerVisibility(_bannerController._advertisingPlacement, nullptr);
      }
      OnAdRespond.Raise(p);
    });
    connections_ += c->OnAdTryShow.Connect([this](const IAdActionParams& p) { OnAdTryShow.Raise(p); });
    connections_ += c->OnAdOpened.Connect([this](const IAdActionParams& p) { OnAdOpened.Raise(p); });
    connections_ += c->OnAdClosed.Connect([this](const IAdActionParams& p) {
      // The banner comes back once the full-screen ad is gone.
      if (p.AdType() == AdType::RewardedVideo || p.AdType() == AdType::Interstitial) {
        UpdateBannerVisibility(_bannerController._advertisingPlacement, nullptr);
      }
      OnAdClosed.Raise(p);
    });
    connections_ += c->OnAdClick.Connect([this](const IAdActionParams& p) { OnAdClicked.Raise(p); });
    connections_ += c->OnAdsFullyWatch.Connect([this](const IAdActionParams& p) { OnAdsFullyWatch.Raise(p); });
  }
}

AdvertisingManager::~AdvertisingManager() = default;

void AdvertisingManager::Initialize(const AdvertisingManagerSettings& settings) {
  _analyticsAdsService = settings.analyticsAdsService;
  std::vector<IAdvertisingService*> supported;
  Services services;
  for (const auto& service : settings.AdServices) {
    if (!service || !service->IsSupportedByCurrentPlatform()) continue;
    supported.push_back(service.get());
    services.push_back(service);
  }
  // The controllers must connect before ServicesInitializer::Initialize below; a Success reported
  // during that call would otherwise be missed and the service would not join their lists.
  _interstitialController.Initialize(supported, _analyticsAdsService);
  _bannerController.Initialize(supported, _analyticsAdsService);
  _rewardedVideoController.Initialize(supported, _analyticsAdsService);
  for (IAdvertisingService* service : supported) {
    if (_analyticsAdsService) _analyticsAdsService->SendMediationInit(service->ServiceName(), service->ServiceVersion());
    auto once = std::make_shared<engine::ScopedConnection>();
    *once = service->OnServiceInitialized.Connect([this, service, once](IInitializable*, InitializationStatus s) {
      // Success ends the subscription; Failed keeps it, so a service that fails and then starts is
      // reported as both.
      if (s == InitializationStatus::Success) {
        if (_analyticsAdsService) _analyticsAdsService->SendMediationInitSuccess(service->ServiceName());
        once->Disconnect();
      } else if (s == InitializationStatus::Failed) {
        if (_analyticsAdsService) _analyticsAdsService->SendMediationInitFail(service->ServiceName());
      }
    });
  }
  ServicesInitializer::Initialize(services, settings.IsTrackingEnabled);
}

void AdvertisingManager::AvailableServicesOnCollectionChanged(const std::shared_ptr<IInitializable>& service,
                                                             bool added) {
  auto ad = std::dynamic_pointer_cast<IAdvertisingService>(service);
  if (!ad) return;
  // The key is the dynamic type of the service, so there is one slot per class: adding a second
  // instance replaces the first, and removing either one empties the slot.
  const IAdvertisingService& s = *ad;
  if (added) {
    _availableAdvertisingServices[std::type_index(typeid(s))] = ad;
  } else {
    _availableAdvertisingServices.erase(std::type_index(typeid(s)));
  }
}

bool AdvertisingManager::Locked(AdType type) const {
  auto it = _lockAdReasons.find(type);
  return it != _lockAdReasons.end() && !it->second.empty();
}

bool AdvertisingManager::IsFullScreenAdShowing() const {
  return _interstitialController.IsShowing || _rewardedVideoController.IsShowing;
}

bool AdvertisingManager::IsBannerShowing() const { return _bannerController.IsShowing; }

bool AdvertisingManager::IsAdTypeAvailable(AdType adType, const std::string& placement) {
  switch (adType) {
    case AdType::Interstitial:
    case AdType::RewardedVideo: {
      // These checks come before IsAvailable, which asks modules for an ad and changes chosen_; a
      // locked or offline kind causes neither. Banners have no internet check.
      if (!InternetReachable() || IsFullScreenAdShowing() || Locked(adType)) return false;
      AdvertisingController& c = adType == AdType::Interstitial
                                     ? static_cast<AdvertisingController&>(_interstitialController)
                                     : static_cast<AdvertisingController&>(_rewardedVideoController);
      return c.IsAvailable(placement);
    }
    case AdType::Banner:
      if (IsFullScreenAdShowing() || Locked(adType)) return false;
      return _bannerController.IsAvailable(placement);
    default:
      SdkLogError(std::string(AdTypeEnumName(adType)) + " is not implemented!");
      return false;
  }
}

std::string AdvertisingManager::GetPlacementForAdType(AdType adType) {
  switch (adType) {
    case AdType::Interstitial: return _interstitialController._advertisingPlacement;
    case AdType::RewardedVideo: return _rewardedVideoController._advertisingPlacement;
    case AdType::Banner: return _bannerController._advertisingPlacement;
    default:
      SdkLogError(std::string(AdTypeEnumName(adType)) + " is not implemented!");
      return {};
  }
}

void AdvertisingManager::TryShowAdByModule(AdType type, const std::string& placement, const AdCallback& callback) {
  if (type == AdType::Banner) ShowAdByModule(type, placement, callback);
  // Checked apart from availability because IsAdTypeAvailable also refuses full-screen ads when
  // offline, and the caller would then hear NotAvailable instead of NoInternet.
  if (!InternetReachable()) {
    if (callback) callback(AdActionResultType::NoInternet);
    return;
  }
  if (IsAdTypeAvailable(type, placement)) {
    ShowAdByModule(type, placement, callback);
  } else if (callback) {
    callback(AdActionResultType::NotAvailable);
  }
}

void AdvertisingManager::ShowAdByModule(AdType type, const std::string& placement, const AdCallback& callback) {
  switch (type) {
    case AdType::Interstitial:
      // Hides the banner without clearing _isNeedShowBanner, so it can return when the full-screen
      // ad closes.
      _bannerController.Hide(nullptr);
      _interstitialController.ShowInterstitial(placement, callback);
      break;
    case AdType::RewardedVideo:
      _bannerController.Hide(nullptr);
      _rewardedVideoController.ShowVideo(placement, callback);
      break;
    case AdType::Banner:
      // The wish and the placement are stored even if no banner can show now; a later banner
      // response or unlock then shows it from these.
      _isNeedShowBanner = true;
      _bannerController._advertisingPlacement = placement;
      UpdateBannerVisibility(placement, callback);
      break;
    default:
      SdkLogError(std::string(AdTypeEnumName(type)) + " is not implemented!");
  }
}

// Can be called repeatedly, as showing a shown banner or hiding a hidden one leaves it as it is.
// With the wish set and one lock reason, the check fails and the banner is hidden; once the
// reasons are gone and a module has a banner, the next call shows it.
void AdvertisingManager::UpdateBannerVisibility(const std::string& placement, const AdCallback& callback) {
  if (_isNeedShowBanner && IsAdTypeAvailable(AdType::Banner, placement)) {
    _bannerController.Show(placement, callback);
  } else {
    _bannerController.Hide(nullptr);
  }
}

void AdvertisingManager::TryHideAdByModule(AdType type, const AdCallback& callback) {
  switch (type) {
    case AdType::Banner:
      // Without clearing the wish, the next loaded banner would bring the hidden one back.
      _isNeedShowBanner = false;
      _bannerController.Hide(callback);
      break;
    case AdType::RewardedVideo: _rewardedVideoController.Hide(callback); break;
    case AdType::Interstitial: _interstitialController.Hide(callback); break;
    default: SdkLogError(std::string(AdTypeEnumName(type)) + " is not implemented!");
  }
}

void AdvertisingManager::LockAd(AdType adType, const std::string& reason) {
  // Reasons are kept with repeats, so locking twice with "shop" needs two unlocks. For full-screen
  // kinds a lock only refuses later shows; an ad already on screen stays.
  _lockAdReasons[adType].push_back(reason);
  if (adType == AdType::Banner) UpdateBannerVisibility(_bannerController._advertisingPlacement, nullptr);
}

void AdvertisingManager::UnlockAd(AdType adType, const std::string& reason) {
  auto& reasons = _lockAdReasons[adType];
  auto it = std::find(reasons.begin(), reasons.end(), reason);
  // Removes one entry at most; an unknown reason changes no lock.
  if (it != reasons.end()) reasons.erase(it);
  if (adType == AdType::Banner) UpdateBannerVisibility(_bannerController._advertisingPlacement, nullptr);
}

void AdvertisingManager::ValidateIntegration() {
  if (_availableAdvertisingServices.empty()) {
    SdkLogError("Empty list of available advertising services!");
    return;
  }
  for (auto& [type, service] : _availableAdvertisingServices) {
    SdkLogInfo("Start validating integration for " + service->ServiceName());
    service->ValidateIntegration();
  }
}

void AdvertisingManager::AttachFacade() {
  // Clearing first keeps a repeated call from forwarding each notice twice.
  facade_.Clear();
  facade_ += OnAdRespond.Connect([](const IAdActionParams& p) {
    if (p.ActionResultType() == AdActionResultType::Success) Plumix::OnAdLoaded.Raise(p.AdType());
  });
  facade_ += OnAdOpened.Connect([](const IAdActionParams& p) {
    if (p.ActionResultType() == AdActionResultType::Success) {
      Plumix::OnAdOpened.Raise(p.AdType());
    } else {
      Plumix::OnAdShowFailed.Raise(p.AdType());
    }
  });
  facade_ += OnAdClosed.Connect([](const IAdActionParams& p) {
    // A close with any other result, such as Error, is not passed to the facade.
    if (p.ActionResultType() == AdActionResultType::Success || p.ActionResultType() == AdActionResultType::Skip) {
      Plumix::OnAdClosed.Raise(p.AdType());
    }
  });
  facade_ += OnAdClicked.Connect([](const IAdActionParams& p) { Plumix::OnAdClicked.Raise(p.AdType()); });
  facade_ += OnAdsFullyWatch.Connect([](const IAdActionParams& p) {
    // For a reward that arrives late, this comes after OnAdClosed was already raised for the
    // skipped video.
    if (p.AdType() == AdType::RewardedVideo) Plumix::OnRewardedVideoAdRewarded.Raise();
  });
}

void AdvertisingManager::DetachFacade() { facade_.Clear(); }

}  // namespace plumix_sdk::module::advertising
