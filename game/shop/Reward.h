#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/shop/RewardType.h"

namespace kestrune {

// One source of reward bubbles: once released it cools down before it may be released again.
class Reward : public engine::Component {
 public:
  static inline engine::StaticEvent<> OnRewardIsNotReady;
  static inline engine::StaticEvent<RewardType> OnRewardActivated;

  // Designer fields.
  RewardType type = RewardType::SoftValueGift;
  float cooldownInSeconds = 60.0f;

  bool IsReady() const { return isReady; }
  // Releases the source when it is ready (its cooldown starts); otherwise asks for another one.
  void SetBoost();

  void Update() override;

  bool isReady = true;
  float timer = 0.0f;
};

}  // namespace kestrune
