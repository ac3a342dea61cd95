#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/ads/Mediation.h"

namespace engine {
class GameObject;
}

namespace ads_mediation {

// Drives the network from the running world: at the start of every frame it moves the network's time
// on by the unscaled frame time (so callbacks reach the game on the main thread, before any Update),
// and it shows ads as an interface tree on a canvas of its own above the game's.
//
//   AdMediation (Canvas, MediationDispatcher)
//     AdBanner.<id>  strip at the bottom: AdBannerCreative (Image) / AdBannerText (Text)
//     AdCard         full-screen panel (Image, Button: a tap on the ad)
//       AdTitle, AdCountdown, AdReward (Text), AdCloseButton (Image, Button) / AdCloseText (Text)
class MediationDispatcher : public engine::Component, public AdPresenter {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr float kBannerHeight = 160.0f;

  void OnCreate() override;
  void OnDestroy() override;

  void ShowFullScreen(const AdInfo& ad, float length) override;
  void UpdateFullScreen(float secondsLeft) override;
  void HideFullScreen() override;
  void ShowBanner(const std::string& adUnitId, BannerPosition position, BannerColor background) override;
  void HideBanner(const std::string& adUnitId) override;

 private:
  void BuildCard();
  engine::GameObject* BannerObject(const std::string& adUnitId);

  engine::Handle<engine::GameObject> card_;
  std::map<std::string, engine::Handle<engine::GameObject>> banners_;
  bool rewarded_ = false;
  int shownSeconds_ = -1;
};

// Makes sure the running world (engine::World::current()) has a dispatcher, in the scene that survives
// loads, and that the network presents through it. Nothing happens without a world.
void AttachDispatcher();

}  // namespace ads_mediation
