#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"
#include "game/shop/RewardType.h"
#include "game/upgrades/HardValueImprovementsType.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class Reward;

// Releases a reward bubble every `timerMax` seconds while a rewarded ad is ready, from a random ready
// source, once the tutorial's shop dialog has ended ("rewardsCanBeShowed"). It also keeps the two
// improvements that raise the coins of gifts and of rewards, as saved percents.
class RewardController : public engine::Component {
 public:
  static constexpr const char* kCanBeShowedKey = "rewardsCanBeShowed";
  static RewardController* instance();

  // Designer fields.
  std::vector<engine::Handle<Reward>> rewards;
  std::string flyingPopup = "RewardFlyingPopup";  // the bubble's template
  std::vector<engine::Handle<engine::GameObject>> positions;  // waypoints, siblings of the bubbles
  float timerMax = 60.0f;

  void ShowRandomReward();
  void SpawnFlyingPopup(RewardType type);
  bool canBeShowed() const { return _canBeShowed && _canBeShowed->Value(); }
  float timer() const { return _timer; }
  // 1 plus the bought percent of the improvement, for the coins of a gift or of a reward.
  double CoinMultiplier(HardValueImprovementsType type) const;

  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<Reward*> availableRewards;
  std::optional<hc_kestrune_core::SavableValue<bool>> _canBeShowed;
  std::optional<hc_kestrune_core::SavableValue<float>> _giftsPercent;
  std::optional<hc_kestrune_core::SavableValue<float>> _rewardsPercent;
  float _timer = 0.0f;
  std::mt19937 random_;
  engine::Connections connections_;
  engine::Connections enabled_;
};

}  // namespace kestrune
