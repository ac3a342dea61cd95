/*
 * Starts the analytics services for tests of the SDK and turns the events that reach their sinks
 * into lines of text. A test calls StartAnalytics first, triggers events, and then compares the
 * lines read from the AppMetrica or AppsFlyer log.
 */
#pragma once
#include <string>
#include <vector>

#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/AnalyticsServices.h"
#include "game/sdk/AnalyticsSettings.h"
#include "game/sdk/Plumix.h"
#include "services/analytics/AppMetrica.h"
#include "services/analytics/AppsFlyer.h"
#include "tests/game/sdk/SdkFixture.h"

namespace sdk_testing {

// The SDK's real analytics services, started with every flag on; events are read back from the sinks.
class AnalyticsFixture : public SdkFixture {
 protected:
  // The order counts: the flags are set before the services are registered from these settings,
  // and the manager is initialized last, when there are services for it to start.
  void StartAnalytics(bool legacy = false) {
    plumix_sdk::AnalyticsSettings& flags = settings_->_analyticsSettings;
    flags.SetIsAppMetricaEnabled(true);
    flags.SetIsAppsFlyerEnabled(true);
    flags.SetIsFacebookEnabled(true);
    flags.SetIsGameAnalyticsEnabled(true);
    plumix_sdk::RegisterAnalyticsServices(*settings_);
    plumix_sdk::Plumix::GetAnalyticsManager().Initialize(
        {true, legacy, plumix_sdk::AnalyticsSettings::ActiveAnalyticsService()});
  }
  // "name k=v k=v" per event, in the order the service recorded them.
  static std::vector<std::string> Events(const analytics_sinks::EventLog& log) {
    std::vector<std::string> lines;
    for (const auto& e : log.events()) {
      std::string line = e.name;
      for (const auto& p : e.params) {
        line += " " + p.name + "=";
        // A parameter holds one of several types. Strings are added as they are, and the rest goes
        // through std::to_string, so a double of 1.5 would read 1.500000.
        std::visit(
            [&](const auto& v) {
              if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                line += v;
              } else {
                line += std::to_string(v);
              }
            },
            p.value);
      }
      lines.push_back(line);
    }
    return lines;
  }
  static std::vector<std::string> AppMetricaEvents() { return Events(analytics_sinks::appMetrica().log()); }
  static std::vector<std::string> AppsFlyerEvents() { return Events(analytics_sinks::appsFlyer().log()); }
};

}  // namespace sdk_testing
