#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/sdk/AdActionParams.h"
#include "game/sdk/advertising/AdModules.h"

namespace plumix_sdk {
class AnalyticsAdsService;
}

namespace plumix_sdk::module::advertising {

using AdCallback = std::function<void(AdActionResultType)>;
using AdEvent = engine::Event<const IAdActionParams&>;

struct AdvertisingServiceInfo {
  IAdvertisingService* service = nullptr;
  EventAdsImplementor* module = nullptr;
};

// One ad kind's state machine over the modules of the services that started: it logs every notice,
// reports it to the ad analytics and raises it on.
class AdvertisingController {
 public:
  explicit AdvertisingController(AdType type) : type_(type) {}
  virtual ~AdvertisingController() = default;
  AdvertisingController(const AdvertisingController&) = delete;
  AdvertisingController& operator=(const AdvertisingController&) = delete;

  std::vector<AdvertisingServiceInfo> advertisingServiceInfos;
  AdEvent OnAdRespond, OnAdRequested, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClick, OnAdsFullyWatch;
  AnalyticsAdsService* analyticsAdsService = nullptr;
  std::string _advertisingPlacement = "Unknown";
  AdCallback advertisingHideCallback;
  bool IsShowing = false;

  void Initialize(const std::vector<IAdvertisingService*>& services, AnalyticsAdsService* analytics);
  // Asks each module in turn for an ad (sending its "needed" notice first); the first that has one
  // is chosen.
  bool IsAvailable(const std::string& placement);
  // Hiding a full-screen ad is not supported: the showing state stays and the callback hears Error.
  virtual void Hide(const AdCallback& callback);

 protected:
  EventAdsImplementor* ModuleOf(IAdvertisingService& service) const;
  virtual bool ModuleAvailable(EventAdsImplementor& module) const = 0;
  virtual void NeedAd(EventAdsImplementor& module, const std::string& placement) { module.AdNeeded(placement); }
  virtual void AdvertisingServiceOnAdOpened(IAdActionParamsWriter& params);
  void CallBack(AdActionResultType result);
  void ShowFullScreen(const std::string& placement, AdCallback callback);
  virtual void ShowOn(EventAdsImplementor& module, const std::string& placement) = 0;

  EventAdsImplementor* chosen_ = nullptr;

 private:
  void Subscribe(IAdvertisingService& service, EventAdsImplementor& module);
  void OnRequested(IAdActionParamsWriter& p);
  void OnRespond(IAdActionParamsWriter& p);
  void OnTryShow(IAdActionParamsWriter& p);
  void OnImpression(IAdActionParamsWriter& p);
  void OnClick(IAdActionParamsWriter& p);
  void OnFullyWatched(IAdActionParamsWriter& p);
  void OnNeeded(IAdActionParamsWriter& p);
  void OnClosed(IAdActionParamsWriter& p);

  AdType type_;
  // The callback of a rewarded video closed as skipped: a watched notice that comes later still counts.
  AdCallback lateCallback_;
  engine::Connections connections_;
};

class InterstitialController final : public AdvertisingController {
 public:
  InterstitialController() : AdvertisingController(AdType::Interstitial) {}
  void ShowInterstitial(const std::string& placement, AdCallback callback) { ShowFullScreen(placement, callback); }
  void Hide(const AdCallback& callback) override;

 protected:
  bool ModuleAvailable(EventAdsImplementor& module) const override;
  void ShowOn(EventAdsImplementor& module, const std::string& placement) override;
};

class RewardedVideoController final : public AdvertisingController {
 public:
  RewardedVideoController() : AdvertisingController(AdType::RewardedVideo) {}
  void ShowVideo(const std::string& placement, AdCallback callback) { ShowFullScreen(placement, callback); }
  void Hide(const AdCallback& callback) override;

 protected:
  bool ModuleAvailable(EventAdsImplementor& module) const override;
  void ShowOn(EventAdsImplementor& module, const std::string& placement) override;
};

class BannerController final : public AdvertisingController {
 public:
  BannerController() : AdvertisingController(AdType::Banner) {}
  void Show(const std::string& placement, AdCallback callback);
  void Hide(const AdCallback& callback) override;

  EventAdsImplementor* activeBannerServiceInfo = nullptr;

 protected:
  bool ModuleAvailable(EventAdsImplementor& module) const override;
  void NeedAd(EventAdsImplementor&, const std::string&) override {}
  void ShowOn(EventAdsImplementor& module, const std::string& placement) override;
  void AdvertisingServiceOnAdOpened(IAdActionParamsWriter& params) override;

 private:
  AdCallback showCallback_;
};

}  // namespace plumix_sdk::module::advertising
