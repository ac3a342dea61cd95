/*
 * Keeps the single process-wide list of active analytics services, created on first use.
 */
#include "game/sdk/AnalyticsSettings.h"

#include "engine/core/StaticState.h"
#include "game/sdk/IAnalytics.h"

namespace plumix_sdk {

std::vector<std::shared_ptr<IAnalyticsService>>& AnalyticsSettings::ActiveAnalyticsService() {
  // The list is emptied on a static reset but never deleted, so references to it stay valid.
  static auto* list = [] {
    auto* l = new std::vector<std::shared_ptr<IAnalyticsService>>();
    engine::RegisterStaticReset([l] { l->clear(); });
    return l;
  }();
  return *list;
}

}  // namespace plumix_sdk
