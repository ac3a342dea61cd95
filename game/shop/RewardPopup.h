#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/boosters/BoostType.h"
#include "game/flow/popups/Popup.h"
#include "game/shop/RewardType.h"
#include "game/text/LocaliztedText.h"

namespace engine {
class GameObject;
}
namespace kestrune::ads {
class AdsListener;
}

namespace kestrune {

// Offers a tapped bubble's reward for a rewarded ad. The reward is paid at the ad's pay-out, once:
// currency is added then and there (so a quit or a kill afterwards loses nothing), a booster starts
// whether or not its offer is on screen, and the notice that follows only shows what was paid.
class RewardPopup : public Popup {
 public:
  // Raised after a pay-out with what was paid (0 for boosters).
  static inline engine::StaticEvent<RewardType, double> OnRVWatcheds;
  static inline engine::StaticEvent<BoostType, float> OnRewardBoostActiveted;

  // Designer fields.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::ui::Button> watchRVButton;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Button> closeField;
  engine::Handle<engine::ui::Image> icon;
  std::string softValueSprite, hardValueSprite, passiveIncomeSprite, tapIncomeSprite, boostSprite;
  engine::Handle<LocaliztedText> titleText;
  engine::Handle<LocaliztedText> descriptionText;
  int hardValueAmount = 10;
  int hardValueStep = 5;
  double softValueMultiply = 300.0;
  float timeInSecPassiveBooster = 300.0f;
  float timeInSecTapBooster = 300.0f;
  float timeInSecPassiveAndTapBooster = 30.0f;

  // A kind without an offer (SoftValueGift, RandomBooster) is a programmer error: std::out_of_range
  // naming "_type".
  void SetupPopup(RewardType type);
  void WatchAd();
  // The ad's pay-out; a second one for the same offer pays nothing.
  void AdsWatched();
  void OpenPopup() override;
  void ClosePopup() override;
  RewardType type() const { return _type; }
  bool offerPending() const { return offerPending_; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartBooster(BoostType type, float seconds);
  bool TryStartBooster(BoostType type, float seconds);

  RewardType _type = RewardType::HardValue;
  engine::Handle<ads::AdsListener> _adsListener;
  bool offerPending_ = false;
  // A booster won while its offer was on its way out starts as soon as it can.
  std::optional<std::pair<BoostType, float>> pendingBooster_;
  float pendingFor_ = 0.0f;
  engine::ScopedConnection tapped_;
  engine::Connections connections_;
};

}  // namespace kestrune
