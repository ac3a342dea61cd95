#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

enum class AppsFlyerMediation { IronSource, AppLovinMax, Custom };
const char* AppsFlyerMediationName(AppsFlyerMediation mediation);

// AppsFlyer and its ad-revenue connector: in-app events with text values (kind "event") and ad revenue
// (kind "revenue"), to analytics/appsflyer.jsonl.
class AppsFlyer {
 public:
  void SetIsDebug(bool debug) { debug_ = debug; }
  void SetRevenueConnectorDebug(bool debug) { connectorDebug_ = debug; }
  // The developer key and application id identify the game; the local sink only notes both were given.
  void InitSDK(const std::string& devKey, const std::string& appId);
  void StartSDK() { started_ = true; }
  void StartRevenueConnector() { connectorStarted_ = true; }
  bool started() const { return started_; }
  bool connectorStarted() const { return connectorStarted_; }
  bool hasKeys() const { return hasKeys_; }
  bool debug() const { return debug_; }

  void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);
  void LogAdRevenue(const std::string& adNetwork, AppsFlyerMediation mediation, double revenue,
                    const std::string& currency);

  const EventLog& log() const { return log_; }
  void Reset();

 private:
  EventLog log_{"appsflyer.jsonl"};
  bool debug_ = false;
  bool connectorDebug_ = false;
  bool hasKeys_ = false;
  bool started_ = false;
  bool connectorStarted_ = false;
};

AppsFlyer& appsFlyer();

}  // namespace analytics_sinks
