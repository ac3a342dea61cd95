#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/text/Localization.h"
#include "scenes/location/Layers.h"
#include "services/ads/Mediation.h"

namespace scenes {
namespace {

// The ad card's button in the player's language, looked up each time a card shows; English when no
// localization is alive or the table lacks the key.
ads_mediation::AdCardTexts LocalizedCardTexts() {
  ads_mediation::AdCardTexts texts;
  const kestrune::Localization* localization = kestrune::Localization::Instance();
  if (!localization) return texts;
  auto take = [localization](kestrune::LocalizationTextID id, std::string& into) {
    if (std::string text = localization->GetStringByID(id); !text.empty()) into = std::move(text);
  };
  take(kestrune::LocalizationTextID::ads_close, texts.close);
  take(kestrune::LocalizationTextID::ads_skip, texts.skip);
  return texts;
}

}  // namespace

// The game scene's ad manager; the ad network draws its banner and ad card on its own canvas.
void AddAdsLayer(LocationContext& context) {
  auto* manager = context.managers->AddChild("AdsManager")->AddComponent<kestrune::ads::AdsManager>();
  manager->adsTimerOffset = kestrune::ads::InstalledAdsSettings().adsTimerOffset;
  ads_mediation::mediation().SetCardTexts(LocalizedCardTexts);
}

}  // namespace scenes
