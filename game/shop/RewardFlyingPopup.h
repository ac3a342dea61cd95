#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/shop/RewardType.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// The reward bubble: it drifts from waypoint to waypoint for `lifeTime` seconds, its ring running down
// from green through orange to red, and is gone when tapped or when its time is up.
class RewardFlyingPopup : public engine::Component {
 public:
  static inline engine::StaticEvent<RewardType> OnRewardTapped;
  // A coin gift pays this many seconds of passive income.
  static constexpr double kGiftSeconds = 120.0;

  // Designer fields.
  float lifeTime = 15.0f;
  float speed = 0.0f;
  // Canvas units per unit of speed: the speed is a whole number from 5 to 14.
  float unitLength = 20.0f;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Image> backgroundImage;
  std::string softValue, softValueGift, hardValue, passiveIncome, tapIncome, boost;
  engine::Color redColor{0.92f, 0.25f, 0.25f, 1.0f};
  engine::Color orangeColor{1.0f, 0.62f, 0.16f, 1.0f};
  engine::Color greenColor{0.30f, 0.82f, 0.42f, 1.0f};

  void SetSettings(const std::vector<engine::Handle<engine::GameObject>>& positions, RewardType type);
  void ButtonPressed();
  RewardType type() const { return _type; }
  // The ring's colour for the share of life left.
  engine::Color ColourFor(float lifeLeft) const;

  void Start() override;
  void Update() override;

 private:
  void ChooseTarget();

  std::vector<engine::Handle<engine::GameObject>> _positions;
  engine::Handle<engine::GameObject> _target;
  RewardType _type = RewardType::SoftValueGift;
  engine::Handle<engine::ui::Button> _button;
  float _timerMax = 15.0f;
  bool _gone = false;
  std::mt19937 random_;
  engine::Connections connections_;
};

}  // namespace kestrune
