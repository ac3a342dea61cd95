/*
 * Gives each dialog a number for use in code and a text name, which DialogManager needs to find
 * its messages in the dialog table.
 */
#pragma once
// The scripted dialogs of the hero, in the order the dialog record lists them.
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

enum class Dialogs {
  tutorStartDialog = 0,
  tutorFirstUpdateDialog = 1,
  tutorEnergyBoosterDialog = 2,
  tutorTaskDialog = 3,
  tutorShopDialog = 4,
  tutorNewLocationDialog = 5,
  ForestLocation_Dialog = 6,
  MinecraftLocation_Dialog = 7,
  GymLocation_Dialog = 8,
  SubscribersFull = 9,
};

template <>
struct kestrune::hc_kestrune_core::EnumTraits<Dialogs> {
  // Listed in the order of the values, so names[7] belongs to MinecraftLocation_Dialog; a new
  // dialog needs the same place in both lists.
  static constexpr std::array<std::string_view, 10> names{
      "tutorStartDialog",       "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog", "tutorTaskDialog",
      "tutorShopDialog",        "tutorNewLocationDialog", "ForestLocation_Dialog",    "MinecraftLocation_Dialog",
      "GymLocation_Dialog",     "SubscribersFull"};
};
