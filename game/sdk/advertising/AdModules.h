#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/sdk/AdActionParams.h"
#include "game/sdk/ServicesInitializer.h"

namespace plumix_sdk::module::advertising {

class EventAdsImplementor;

// An ad network as the SDK sees it: a startable service with the ad modules it supports.
class IAdvertisingService : public IInitializable {
 public:
  virtual bool IsSupportedByCurrentPlatform() const = 0;
  virtual std::string ServiceName() const = 0;
  virtual std::string ServiceVersion() const = 0;
  virtual std::vector<EventAdsImplementor*> SupportedAdsModules() = 0;
  virtual void ValidateIntegration() = 0;
};

using AdNotice = engine::Event<IAdActionParamsWriter&>;

// The base of every ad module. A concrete network module calls the Invoke_ notices from whatever thread
// its SDK answers on; every notice reaches the SDK on the main thread.
class EventAdsImplementor {
 public:
  virtual ~EventAdsImplementor() = default;

  AdNotice OnImpressionDataReceive, OnAdRequested, OnAdRespond, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClick,
      OnAdFullyWatch, OnAdNeeded;
  IAdvertisingService* advertisingService = nullptr;
  bool isFullyWatched = false;
  std::string cachedPlacement;

  virtual plumix_sdk::AdType AdType() const = 0;
  virtual void Invoke_OnImpressionDataReceive(AbstractAdActionParams params);
  virtual void Invoke_OnAdRequested(AbstractAdActionParams params);
  virtual void Invoke_OnAdRespond(AbstractAdActionParams params);
  virtual void Invoke_OnAdTryShow(AbstractAdActionParams params);
  virtual void Invoke_OnAdShow(AbstractAdActionParams params);
  virtual void Invoke_OnAdHide(AbstractAdActionParams params);
  virtual void Invoke_OnAdClick(AbstractAdActionParams params);
  virtual void Invoke_OnAdFullyWatch(AbstractAdActionParams params);
  virtual void Invoke_OnAdNeeded(AbstractAdActionParams params);
  virtual void AdNeeded(const std::string& placement) = 0;

  // A record with this module's service name and ad type; a placement that is not blank is set too.
  AbstractAdActionParams CreateAdActionParameters(AdActionResultType resultType, const std::string& placement = {}) const;

 protected:
  // Raises on the main thread: at once when called there, else through the facade's dispatcher.
  static void Raise(AdNotice& notice, AbstractAdActionParams params);
  virtual void HandleShow(AbstractAdActionParams params);
  virtual void HandleHide(AbstractAdActionParams params);
  virtual void HandleFullyWatch(AbstractAdActionParams params);
};

class InterstitialModuleImplementor : public EventAdsImplementor {
 public:
  plumix_sdk::AdType AdType() const override { return plumix_sdk::AdType::Interstitial; }
  virtual bool IsInterstitialAvailable() const = 0;
  // Stores the placement; the concrete module shows the ad.
  virtual void ShowInterstitial(const std::string& placement) { cachedPlacement = placement; }
  void Invoke_OnAdNeeded(AbstractAdActionParams params) override;
};

// Rewarded videos: a close waits up to FullyWatchEventDelay of real time for a fully-watched notice
// that the network sends late; a notice later still is passed on as a reward of that ad, and the next
// video starts unwatched.
class RewardedVideoModuleImplementor : public EventAdsImplementor {
 public:
  static constexpr double FullyWatchEventDelay = 0.5;
  plumix_sdk::AdType AdType() const override { return plumix_sdk::AdType::RewardedVideo; }
  virtual bool IsVideoAvailable() const = 0;
  virtual void ShowVideo(const std::string& placement) { cachedPlacement = placement; }
  void Invoke_OnAdNeeded(AbstractAdActionParams params) override;

 protected:
  void HandleShow(AbstractAdActionParams params) override {
    closedWithoutWatch_ = false;
    EventAdsImplementor::HandleShow(std::move(params));
  }
  void HandleHide(AbstractAdActionParams params) override;
  void HandleFullyWatch(AbstractAdActionParams params) override;

 private:
  engine::Routine CloseAfterGrace(AbstractAdActionParams params);
  void Close(AbstractAdActionParams params);
  bool waitingForClose_ = false;
  bool closedWithoutWatch_ = false;
};

// Banners: a show notice opens only a ready banner that is not shown; impressions wait for a fresh
// response.
class BannerModuleImplementor : public EventAdsImplementor {
 public:
  static constexpr double ImpressionMaxWaitingThreshold = 0.5;
  plumix_sdk::AdType AdType() const override { return plumix_sdk::AdType::Banner; }
  virtual bool IsBannerAvailable() const = 0;
  virtual void ShowBanner(const std::string& placement) {
    cachedPlacement = placement;
    _isBannerShowInvoked = true;
  }
  virtual void HideBanner() { _isBannerShowInvoked = false; }
  void AdNeeded(const std::string&) override {}
  void Invoke_OnAdNeeded(AbstractAdActionParams) override {}
  void Invoke_OnAdRespond(AbstractAdActionParams params) override;
  void Invoke_OnImpressionDataReceive(AbstractAdActionParams params) override;

  bool isBannerReadyToShow = false;

 protected:
  void HandleShow(AbstractAdActionParams params) override;
  void HandleHide(AbstractAdActionParams params) override;

 private:
  engine::Routine RaiseImpressionWhenFresh(AbstractAdActionParams params);
  double _lastSuccessfulResponseTime = -1e300;
  bool _isBannerShown = false;
  bool _isBannerShowInvoked = false;
  long responses_ = 0;
};

}  // namespace plumix_sdk::module::advertising
