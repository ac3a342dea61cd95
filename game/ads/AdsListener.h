#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/AdsType.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace kestrune::ads {

// The ad listener every rewarded button owns. Asking through ShowReward arms this listener (and disarms
// every other one); the next rewarded pay-out then runs receiveRewardEvent here and nowhere else. The
// pay-out reaches an armed listener even while it is disabled (a popup closed while its ad played).
class AdsListener : public engine::Component {
 public:
  // Raised after any listener has paid out a reward.
  static inline engine::StaticEvent<> OnRewardWatched;
  // Raised when a listener arms itself; every other enabled listener disarms.
  static inline engine::StaticEvent<AdsListener*> OnRewardChanged;

  // Designer fields.
  engine::Handle<engine::ui::Button> rvButton;  // optional: shows a rewarded ad directly, without arming
  ::ads::PlacementType placementType = ::ads::PlacementType::None;
  // The reward action: the owner connects its pay-out operation here (and keeps the connection).
  engine::Event<> receiveRewardEvent;
  // Carried for the scenes that set them; the listener itself reads none of them.
  bool onlyOnce = false;
  engine::Handle<engine::GameObject> loadingImageObject;
  engine::Handle<engine::ui::Image> _loadingImage;
  std::vector<engine::Handle<engine::GameObject>> _objects;
  // Cleared by SetActive.
  bool isUsed = false;

  // Asks for a rewarded ad; adType is the analytics label of the request ("booster", "reward",
  // "afkIncomePopup"). The request is reported even when no ad is ready.
  void ShowReward(const std::string& adType);
  void SetTrigger();
  void SetTriggerFalse(AdsListener* sender);
  void SetActive();

  // Armed, and the last listener that asked.
  bool isTrigger() const;
  const std::string& adType() const { return _adType; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRewardReceived();

  std::string _adType;
  bool isTrigger_ = false;
  // Which request armed this listener; only the latest request of all listeners is paid.
  unsigned long long request_ = 0;
  engine::Connections enabledConnections_;
  engine::Connections lifetimeConnections_;
};

}  // namespace kestrune::ads
