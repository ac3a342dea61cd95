#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"

namespace kestrune::upgrade_object {

// A shared price curve. Resetting objects of one curve share one price level, whatever the location.
enum class PriceLevelType {
  FirstUpgradingObject = 0,
  SecondUpgradingObject = 1,
  ThirdUpgradingObject = 2,
  TorbekFirstUpgradingObject = 3,
  TorbekSecondUpgradingObject = 4,
  TorbekThirdUpgradingObject = 5,
};

// The display state of an upgradable object. `Subscribers` is no object state: it marks a subscribers
// gain for the flying values.
enum class State { None = 0, RequirementBlock = 1, MaxLvl = 2, NotEnoughMoney = 3, Subscribers = 4 };

// One condition of a gated level: it stays blocked while the object's requirement kind is below this.
struct Requirements {
  int RequiredObjectLvl = 0;
};

// A gated level, counted from 1 (the level index plus 1), with its conditions.
struct ObjectLevelInfo {
  int ObjectLevel = 0;
  std::vector<upgrade_object::Requirements> Requirements;
};

}  // namespace kestrune::upgrade_object

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::upgrade_object::PriceLevelType> {
  static constexpr std::array<std::string_view, 6> names{
      "FirstUpgradingObject",       "SecondUpgradingObject",       "ThirdUpgradingObject",
      "TorbekFirstUpgradingObject", "TorbekSecondUpgradingObject", "TorbekThirdUpgradingObject"};
};

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::upgrade_object::State> {
  static constexpr std::array<std::string_view, 5> names{"None", "RequirementBlock", "MaxLvl", "NotEnoughMoney",
                                                         "Subscribers"};
};
