#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The tutorial's steps; each follows the dialog of the same purpose.
enum class Tutorials { Start = 0, FirstUpgrade = 1, EnergyBooster = 2, Task = 3, Shop = 4, NewLocation = 5, SubscribersFull = 6 };

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::Tutorials> {
  static constexpr std::array<std::string_view, 7> names{"Start", "FirstUpgrade", "EnergyBooster", "Task",
                                                         "Shop",  "NewLocation",  "SubscribersFull"};
};
