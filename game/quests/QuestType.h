#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune::quests {

// The quest kinds, saved by number; member names are part of preference keys.
enum class QuestType {
  UpgradeObject = 0,
  SpendSoftValue = 1,
  SpendHardValue = 2,
  HaveAmountOfSoftValue = 3,
  TapQuest100x = 4,
  TapQuest200x = 5,
  TapQuest400x = 6,
  UseBoost5x = 7,
  UsePassiveIncomeBoost = 8,
  UseTapIncomeBoost = 9,
  UseEnergyBoost = 10,
};

// The draw table: number to kind. UpgradeObject is never offered.
inline constexpr std::array<QuestType, 10> kQuestDrawTable{
    QuestType::TapQuest100x,   QuestType::TapQuest200x,          QuestType::TapQuest400x,
    QuestType::UseBoost5x,     QuestType::SpendSoftValue,        QuestType::UseEnergyBoost,
    QuestType::UsePassiveIncomeBoost, QuestType::UseTapIncomeBoost, QuestType::SpendHardValue,
    QuestType::HaveAmountOfSoftValue};

}  // namespace kestrune::quests

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::quests::QuestType> {
  static constexpr std::array<std::string_view, 11> names{
      "UpgradeObject", "SpendSoftValue", "SpendHardValue",        "HaveAmountOfSoftValue",
      "TapQuest100x",  "TapQuest200x",   "TapQuest400x",          "UseBoost5x",
      "UsePassiveIncomeBoost", "UseTapIncomeBoost", "UseEnergyBoost"};
};
