#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "scenes/location/Layers.h"

namespace scenes {

// The game scene's ad manager; the ad network draws its banner and ad card on its own canvas.
void AddAdsLayer(LocationContext& context) {
  auto* manager = context.managers->AddChild("AdsManager")->AddComponent<kestrune::ads::AdsManager>();
  manager->adsTimerOffset = kestrune::ads::InstalledAdsSettings().adsTimerOffset;
}

}  // namespace scenes
