#pragma once
#include <string>

#include "game/sdk/AdActionParams.h"

namespace plumix_sdk {

// One analytics' view of one ad type's events. Every call does nothing unless a subclass sends it.
class IAnalyticsAds {
 public:
  virtual ~IAnalyticsAds() = default;
  virtual void SendAdRequested(const IAdActionParams&) {}
  virtual void SendAdLoaded(const IAdActionParams&) {}
  virtual void SendAdLoadFailed(const IAdActionParams&) {}
  virtual void SendAdTryShow(const IAdActionParams&) {}
  virtual void SendAdShow(const IAdActionParams&) {}
  virtual void SendAdShowFailed(const IAdActionParams&) {}
  virtual void SendAdNeeded(const IAdActionParams&) {}
  virtual void SendAdFullyWatched(const IAdActionParams&) {}
  virtual void SendAdClosed(const IAdActionParams&) {}
  virtual void SendAdClicked(const IAdActionParams&) {}
  virtual void SendAdImpressionReceived(const IAdActionParams&) {}
};
using AbstractAnalyticsAds = IAnalyticsAds;

// Start-up of an ad mediation.
class IAnalyticsAdMediations {
 public:
  virtual ~IAnalyticsAdMediations() = default;
  virtual void SendMediationInit(const std::string& mediationName, const std::string& version) = 0;
  virtual void SendMediationInitSuccess(const std::string& mediationName) = 0;
  virtual void SendMediationInitFail(const std::string& mediationName) = 0;
};

}  // namespace plumix_sdk
