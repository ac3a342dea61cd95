#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"

namespace engine {
class ParticleSystem;
}

namespace kestrune {

// The channel's subscribers against the goal of the current location. The count is one number for
// the whole game: goals are totals, so the next location goes on from the count already reached.
// Reaching the goal lights the bar and lets the player claim the location's reward once.
class SubscribersBar : public engine::Component {
 public:
  // The goal is reached and the reward not yet claimed; raised on every gain while that holds.
  static inline engine::StaticEvent<> OnSubscribersFull;
  // The bar was tapped; the argument is the goal.
  static inline engine::StaticEvent<float> OnSubscribersTapped;

  static SubscribersBar* instance();

  // Designer fields.
  engine::Handle<engine::ui::Text> textSubscribersAmount;
  engine::Handle<engine::ui::Image> fillImage;
  engine::Handle<engine::ParticleSystem> oneSpreadParticles;
  engine::Handle<engine::ParticleSystem> particles;
  // The shipped goals by location number, 1 to 4.
  static constexpr std::array<int, 4> kGoals{10000, 25000, 50000, 100000};
  int _firstLocationAmount = kGoals[0];
  int _secondLocationAmount = kGoals[1];
  int _thirdLocationAmount = kGoals[2];
  int _fourthLocationAmount = kGoals[3];

  void AddSubscriber(int amount);

  int SubscribersAmount() const { return _subcribersAmount; }
  int MaxSubscribersAmount() const { return _maxSubscribersAmount; }
  bool isRewardClaimed() const { return _isRewardClaimed && _isRewardClaimed->Value(); }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool WaitsForClaim() const { return _subcribersAmount >= _maxSubscribersAmount && !isRewardClaimed(); }
  void LightUp();
  void SetRewardClaimed();
  void TapBar();
  void RefreshText();
  void RefreshBar();

  int _subcribersAmount = 0;
  int _maxSubscribersAmount = 10000;
  std::optional<hc_kestrune_core::SavableValue<int>> _subscribersAmountSave;
  std::optional<hc_kestrune_core::SavableValue<bool>> _isRewardClaimed;
  engine::Handle<engine::ui::Button> _subscribersButton;
  engine::ScopedConnection tap_;
  engine::Connections connections_;
};

// The level map's small bar: the count in thousands against the map's goal.
class SubcribersMap : public engine::Component {
 public:
  int maxSubscribersAmount = 25000;  // designer
  engine::Handle<engine::ui::Image> bar;

  int subscribersAmount = 0;

  void OnCreate() override;
  void Start() override;

 private:
  engine::Handle<engine::ui::Text> _text;
};

}  // namespace kestrune
