#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/DataReader.h"
#include "game/quests/QuestType.h"
#include "game/text/LocalizationTextID.h"

namespace kestrune::quests {

struct QuestInfo {
  QuestType Type = QuestType::TapQuest100x;
  LocalizationTextID ID = LocalizationTextID::None;  // the quest's description
  bool IsHardValueReward = false;                    // otherwise coins
  std::string Icon;
};

// The description, currency and icon of every offered quest kind.
struct QuestInfoSO {
  std::vector<quests::QuestInfo> QuestInfo;

  // The first record of the kind, or null.
  const quests::QuestInfo* GetQuestInfo(QuestType type) const;
};

// Reads {"QuestInfo": [{"Type": ..., "ID": ..., "IsHardValueReward": ..., "Icon": ...}]}. Every kind
// the draw offers must have a record, and spending hard currency must not pay hard currency (a quest
// that pays for itself could be claimed over and over).
hc_kestrune_core::DataResult<QuestInfoSO> LoadQuestInfo(const std::filesystem::path& file);

}  // namespace kestrune::quests
