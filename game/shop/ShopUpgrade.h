#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/EnumNames.h"

namespace engine {
class Animator;
}

namespace kestrune {

enum class ShopUpgradeType { PercentToIncome = 0, EnergyRestoringSpeed = 1, AmountOfEnergy = 2, LowThePrices = 3, BoostTimeIncrease = 4 };

// A progress-bar shop item: each press fills a tenth of its bar until it is full. It charges and grants
// nothing, so the shop does not place it; the improvements panel sells what it would show.
class ShopUpgrade : public engine::Component {
 public:
  // Never raised; kept for scene wiring.
  static inline engine::StaticEvent<ShopUpgradeType> OnUpgradeBought;

  ShopUpgradeType type = ShopUpgradeType::PercentToIncome;
  int progress() const { return _progress; }

  void OnCreate() override;
  void Start() override;

 private:
  void Press();

  engine::Handle<engine::ui::Slider> _slider;
  engine::Handle<engine::ui::Button> _button;
  int _maxProgress = 100;
  int _progress = 0;
  int _amountOfProgressForPurchase = 10;
  engine::Connections connections_;
};

// Starts its animator's state after a random tenth-of-a-second delay (0 to 0.9 s), so identical shop
// items pulse out of step.
class AnimatorDelay : public engine::Component {
 public:
  std::string AnimationName;  // designer

  void OnCreate() override;
  void Start() override;
  void PlayAnimation();

 private:
  engine::Handle<engine::Animator> _animator;
};

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::ShopUpgradeType> {
  static constexpr std::array<std::string_view, 5> names{"PercentToIncome", "EnergyRestoringSpeed", "AmountOfEnergy",
                                                         "LowThePrices", "BoostTimeIncrease"};
};
