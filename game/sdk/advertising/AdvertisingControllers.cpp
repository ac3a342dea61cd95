/*
 * Runs the show cycle of one ad kind across several ad networks. Initialize connects to the
 * matching module of each service, and a service becomes usable once its Success notice adds it to
 * advertisingServiceInfos, so connecting must come before the services start. A show request puts
 * the first module with an ad into chosen_, sets IsShowing and hands over to that module. The
 * outcome returns through the module's notices, which update IsShowing and answer the stored
 * callback: a banner's on opening, a full-screen ad's on closing or on an Error opening.
 */
#include "game/sdk/advertising/AdvertisingControllers.h"

#include "game/sdk/AnalyticsAdsService.h"
#include "game/sdk/SdkLog.h"

namespace plumix_sdk::module::advertising {
namespace {

std::string ErrorPart(const IAdActionParams& p) {
  if (p.ErrorMessage().empty()) return {};
  return "Error Code: " + std::to_string(p.ErrorCode()) + "; Error: " + p.ErrorMessage() + "; ";
}

std::string Head(const IAdActionParams& p, const char* what) {
  return "On " + p.MediationName() + " " + what + ": AdType = " + p.AdTypeName();
}

}  // namespace

// Takes the first module that reports this controller's kind and returns null when there is none.
// The static_casts in the subclasses rest on this match: a module that reports Interstitial must
// derive from InterstitialModuleImplementor.
EventAdsImplementor* AdvertisingController::ModuleOf(IAdvertisingService& service) const {
  for (EventAdsImplementor* module : service.SupportedAdsModules()) {
    if (module && module->AdType() == type_) return module;
  }
  return nullptr;
}

void AdvertisingController::Initialize(const std::vector<IAdvertisingService*>& services,
                                       AnalyticsAdsService* analytics) {
  analyticsAdsService = analytics;
  // Entries are dereferenced unchecked, so none may be null, and the pointers are kept, so the
  // services must outlive their use here.
  for (IAdvertisingService* service : services) {
    if (EventAdsImplementor* module = ModuleOf(*service)) Subscribe(*service, *module);
  }
}

void AdvertisingController::Subscribe(IAdvertisingService& service, EventAdsImplementor& module) {
  // The handler shares ownership of its own connection, so the subscription does not end with this
  // function. A status other than Success leaves it in place, and a service that fails first and
  // succeeds later still joins the list.
  auto started = std::make_shared<engine::ScopedConnection>();
  *started = service.OnServiceInitialized.Connect([this, &service, started](IInitializable*, InitializationStatus s) {
    if (s != InitializationStatus::Success) return;
    if (EventAdsImplementor* m = ModuleOf(service)) advertisingServiceInfos.push_back({&service, m});
    started->Disconnect();
  });
  connections_ += module.OnAdClick.Connect([this](IAdActionParamsWriter& p) { OnClick(p); });
  connections_ += module.OnAdTryShow.Connect([this](IAdActionParamsWriter& p) { OnTryShow(p); });
  connections_ += module.OnAdOpened.Connect([this](IAdActionParamsWriter& p) { AdvertisingServiceOnAdOpened(p); });
  connections_ += module.OnAdClosed.Connect([this](IAdActionParamsWriter& p) { OnClosed(p); });
  connections_ += module.OnAdRequested.Connect([this](IAdActionParamsWriter& p) { OnRequested(p); });
  connections_ += module.OnAdRespond.Connect([this](IAdActionParamsWriter& p) { OnRespond(p); });
  connections_ += module.OnAdFullyWatch.Connect([this](IAdActionParamsWriter& p) { OnFullyWatched(p); });
  connections_ += module.OnAdNeeded.Connect([this](IAdActionParamsWriter& p) { OnNeeded(p); });
  connections_ += module.OnImpressionDataReceive.Connect([this](IAdActionParamsWriter& p) { OnImpression(p); });
}

// Not a pure query: full-screen modules are told that an ad is needed, and chosen_ is overwritten.
// Services are asked in the order in which they started; if the second of three has an ad, the
// third is not asked.
bool AdvertisingController::IsAvailable(const std::string& placement) {
  chosen_ = nullptr;
  for (const AdvertisingServiceInfo& info : advertisingServiceInfos) {
    NeedAd(*info.module, placement);
    if (ModuleAvailable(*info.module)) {
      chosen_ = info.module;
      return true;
    }
  }
  return false;
}

void AdvertisingController::CallBack(AdActionResultType result) {
  if (advertisingHideCallback) advertisingHideCallback(result);
}

void AdvertisingController::ShowFullScreen(const std::string& placement, AdCallback callback) {
  // A new request, even one refused below, ends the wait for a late reward from the previous
  // video.
  lateCallback_ = nullptr;
  bool available = IsAvailable(placement);
  // A request during a running ad is answered through its own callback, so advertisingHideCallback
  // still belongs to the ad on screen.
  if (IsShowing || advertisingServiceInfos.empty()) {
    if (callback) callback(AdActionResultType::NotAvailable);
    return;
  }
  advertisingHideCallback = std::move(callback);
  _advertisingPlacement = placement;
  if (!available || !chosen_) {
    CallBack(AdActionResultType::NotAvailable);
    return;
  }
  // Set before ShowOn, since a module may answer within that call; an Error notice then clears the
  // flag and it stays cleared.
  IsShowing = true;
  ShowOn(*chosen_, placement);
}

void AdvertisingController::Hide(const AdCallback& callback) {
  if (callback) callback(AdActionResultType::Error);
}

void AdvertisingController::OnRequested(IAdActionParamsWriter& p) {
  SdkLogInfo(Head(p, "AdRequested"));
  if (analyticsAdsService) analyticsAdsService->SendAdRequested(p);
  OnAdRequested.Raise(p);
}

void AdvertisingController::OnRespond(IAdActionParamsWriter& p) {
  SdkLogInfo(Head(p, "AdRespond") + "; AdNetworkName = " + p.AdNetworkName() + "; Result = " +
             AdActionResultTypeName(p.ActionResultType()) + "; " + ErrorPart(p));
  if (analyticsAdsService) {
    if (p.ActionResultType() == AdActionResultType::Success) analyticsAdsService->SendAdLoaded(p);
    if (p.ActionResultType() == AdActionResultType::Error) analyticsAdsService->SendAdLoadFailed(p);
  }
  OnAdRespond.Raise(p);
}

void AdvertisingController::OnTryShow(IAdActionParamsWriter& p) {
  if (analyticsAdsService) analyticsAdsService->SendAdTryShow(p);
  OnAdTryShow.Raise(p);
}

void AdvertisingController::AdvertisingServiceOnAdOpened(IAdActionParamsWriter& p) {
  SdkLogInfo(Head(p, "AdOpened") + "; Result = " + AdActionResultTypeName(p.ActionResultType()) +
             "; Placement = " + p.Placement() + "; " + ErrorPart(p));
  switch (p.ActionResultType()) {
    case AdActionResultType::Success:
      if (analyticsAdsService) analyticsAdsService->SendAdShow(p);
      break;
    case AdActionResultType::NoInternet:
    case AdActionResultType::NotAvailable:
      if (analyticsAdsService) analyticsAdsService->SendAdShowFailed(p);
      break;
    case AdActionResultType::Error:
      // Of the failed results, only Error ends the show here. The flag is cleared before the
      // callback so that the callback can start another show.
      IsShowing = false;
      CallBack(AdActionResultType::Error);
      if (analyticsAdsService) analyticsAdsService->SendAdShowFailed(p);
      break;
    default:
      break;
  }
  OnAdOpened.Raise(p);
}

void AdvertisingController::OnImpression(IAdActionParamsWriter& p) {
  SdkLogInfo("On " + p.MediationName() + " ImpressionDataReceive: AdType = " + p.AdTypeName() +
             "; AdNetworkName = " + p.AdNetworkName() + "; AdFormatName = " + p.AdFormatName());
  if (analyticsAdsService) analyticsAdsService->SendAdImpressionReceived(p);
}

void AdvertisingController::OnClick(IAdActionParamsWriter& p) {
  SdkLogInfo(Head(p, "AdClick") + "; AdNetworkName = " + p.AdNetworkName() + "; Placement = " + p.Placement());
  if (analyticsAdsService) analyticsAdsService->SendAdClicked(p);
  OnAdClick.Raise(p);
}

void AdvertisingController::OnFullyWatched(IAdActionParamsWriter& p) {
  SdkLogInfo("On " + p.MediationName() + " Ads Fully Watched: AdType = " + p.AdTypeName() +
             "; AdNetworkName = " + p.AdNetworkName() + "; Placement = " + p.Placement());
  if (analyticsAdsService) analyticsAdsService->SendAdFullyWatched(p);
  OnAdsFullyWatch.Raise(p);
  // While the ad still shows, the caller is left to hear the close result. After a skipped close
  // the stored callback runs again, so the caller hears Skip first and Success later. It is
  // cleared before the call, so a second watched notice finds nothing to run.
  if (!IsShowing && lateCallback_) {
    AdCallback late = std::move(lateCallback_);
    lateCallback_ = nullptr;
    late(AdActionResultType::Success);
  }
}

void AdvertisingController::OnNeeded(IAdActionParamsWriter& p) {
  if (analyticsAdsService) analyticsAdsService->SendAdNeeded(p);
}

void AdvertisingController::OnClosed(IAdActionParamsWriter& p) {
  SdkLogInfo(Head(p, "AdClosed") + "; AdNetworkName = " + p.AdNetworkName() + "; Result = " +
             AdActionResultTypeName(p.ActionResultType()) + "; Placement = " + p.Placement() + "; " + ErrorPart(p));
  // Cleared before the event and the callback: AdvertisingManager brings the banner back from
  // OnAdClosed, and its availability check refuses while a full-screen ad counts as showing.
  IsShowing = false;
  if (analyticsAdsService) analyticsAdsService->SendAdClosed(p);
  OnAdClosed.Raise(p);
  CallBack(p.ActionResultType());
  // CallBack leaves advertisingHideCallback stored, so it can be copied here for a watched notice
  // that comes after the close.
  if (type_ == AdType::RewardedVideo && p.ActionResultType() == AdActionResultType::Skip) {
    lateCallback_ = advertisingHideCallback;
  }
}

bool InterstitialController::ModuleAvailable(EventAdsImplementor& module) const {
  return static_cast<InterstitialModuleImplementor&>(module).IsInterstitialAvailable();
}
void InterstitialController::ShowOn(EventAdsImplementor& module, const std::string& placement) {
  static_cast<InterstitialModuleImplementor&>(module).ShowInterstitial(placement);
}
void InterstitialController::Hide(const AdCallback& callback) {
  // The ad keeps showing, so the controller keeps its showing state and a second show stays refused.
  SdkLogError("HideInterstitial method for IInterstitial not implemented");
  AdvertisingController::Hide(callback);
}

bool RewardedVideoController::ModuleAvailable(EventAdsImplementor& module) const {
  return static_cast<RewardedVideoModuleImplementor&>(module).IsVideoAvailable();
}
void RewardedVideoController::ShowOn(EventAdsImplementor& module, const std::string& placement) {
  static_cast<RewardedVideoModuleImplementor&>(module).ShowVideo(placement);
}
void RewardedVideoController::Hide(const AdCallback& callback) {
  SdkLogError("HideRewardedVideo method for IRewardedVideo not implemented");
  AdvertisingController::Hide(callback);
}

bool BannerController::ModuleAvailable(EventAdsImplementor& module) const {
  return static_cast<BannerModuleImplementor&>(module).IsBannerAvailable();
}
void BannerController::ShowOn(EventAdsImplementor& module, const std::string& placement) {
  static_cast<BannerModuleImplementor&>(module).ShowBanner(placement);
}

void BannerController::Show(const std::string& placement, AdCallback callback) {
  if (!placement.empty()) _advertisingPlacement = placement;
  showCallback_ = std::move(callback);
  // Moves the callback out before calling it, so it is answered once, and a callback that calls
  // Show again can store a new one.
  auto answer = [this](AdActionResultType result) {
    AdCallback cb = std::move(showCallback_);
    showCallback_ = nullptr;
    if (cb) cb(result);
  };
  if (IsShowing) return answer(AdActionResultType::Success);
  if (advertisingServiceInfos.empty()) return answer(AdActionResultType::NotAvailable);
  if (!IsAvailable(_advertisingPlacement) || !chosen_) return answer(AdActionResultType::NotAvailable);
  // From here the answer comes with the module's opened notice. Both fields are set first in case
  // that notice arrives within ShowOn.
  activeBannerServiceInfo = chosen_;
  IsShowing = true;
  ShowOn(*chosen_, _advertisingPlacement);
}

void BannerController::AdvertisingServiceOnAdOpened(IAdActionParamsWriter& params) {
  // The base goes first, so IsShowing is up to date when the caller's callback runs; after an
  // Error that callback can ask for a banner again.
  AdvertisingController::AdvertisingServiceOnAdOpened(params);
  AdCallback cb = std::move(showCallback_);
  showCallback_ = nullptr;
  if (cb) cb(params.ActionResultType());
}

void BannerController::Hide(const AdCallback& callback) {
  // Hiding a hidden banner counts as success, so the manager can call this without checking the
  // state first.
  if (!IsShowing) {
    if (callback) callback(AdActionResultType::Success);
    return;
  }
  if (!activeBannerServiceInfo) {
    SdkLogError("No active banner showing");
    if (callback) callback(AdActionResultType::Error);
    return;
  }
  IsShowing = false;
  static_cast<BannerModuleImplementor*>(activeBannerServiceInfo)->HideBanner();
  activeBannerServiceInfo = nullptr;
  if (callback) callback(AdActionResultType::Success);
}

}  // namespace plumix_sdk::module::advertising
