#include "game/sdk/advertising/AdvertisingManager.h"

#include "engine/core/StaticState.h"

namespace plumix_sdk::module::advertising {

std::vector<std::shared_ptr<IAdvertisingService>>& AdvertisingSettingsServices() {
  static auto* list = [] {
    auto* l = new std::vector<std::shared_ptr<IAdvertisingService>>();
    engine::RegisterStaticReset([l] { l->clear(); });
    return l;
  }();
  return *list;
}

void AdvertisingManager::Initialize(const AdvertisingManagerSettings&) {
  ServicesInitializer::Initialize({}, false);
}

}  // namespace plumix_sdk::module::advertising
