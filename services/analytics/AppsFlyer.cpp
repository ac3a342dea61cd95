/*
 * Turns in-app events and ad revenue into parameter lists and hands them to the log, which
 * numbers, stores and writes them. Nothing here checks the started or key flags first, so events
 * are recorded even before InitSDK or StartSDK.
 */
#include "services/analytics/AppsFlyer.h"

#include "engine/core/StaticState.h"

namespace analytics_sinks {

const char* AppsFlyerMediationName(AppsFlyerMediation mediation) {
  switch (mediation) {
    case AppsFlyerMediation::IronSource: return "ironsource";
    case AppsFlyerMediation::AppLovinMax: return "applovin_max";
    case AppsFlyerMediation::Custom: return "custom";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "custom";
}

void AppsFlyer::InitSDK(const std::string& devKey, const std::string& appId) {
  hasKeys_ = !devKey.empty() && !appId.empty();
}

void AppsFlyer::SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<Param> params;
  params.reserve(values.size());
  for (const auto& [key, value] : values) params.push_back({key, value});
  log_.Record("event", name, std::move(params));
}

void AppsFlyer::LogAdRevenue(const std::string& adNetwork, AppsFlyerMediation mediation, double revenue,
                             const std::string& currency) {
  // Revenue goes in as a number, unlike SendEvent, whose values are all texts.
  log_.Record("revenue", "ad_revenue",
              {{"ad_network", adNetwork},
               {"mediation", std::string(AppsFlyerMediationName(mediation))},
               {"revenue", revenue},
               {"currency", currency}});
}

void AppsFlyer::Reset() {
  log_.Clear();
  debug_ = connectorDebug_ = hasKeys_ = started_ = connectorStarted_ = false;
}

AppsFlyer& appsFlyer() {
  // The initializer runs once, so the reset is registered once, on first use.
  static AppsFlyer* instance = [] {
    static AppsFlyer service;
    engine::RegisterStaticReset([] { service.Reset(); });
    return &service;
  }();
  return *instance;
}

}  // namespace analytics_sinks
