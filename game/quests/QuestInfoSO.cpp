/*
 * Loads the quest records from a JSON file and finds them by kind. LoadQuestInfo goes on only
 * while the reader reports no error, and the lookup used by the game also checks that the loaded
 * list is complete.
 */
#include "game/quests/QuestInfoSO.h"

#include <string>

namespace kestrune::quests {

const QuestInfo* QuestInfoSO::GetQuestInfo(QuestType type) const {
  for (const auto& info : QuestInfo) {
    if (info.Type == type) return &info;
  }
  return nullptr;
}

hc_kestrune_core::DataResult<QuestInfoSO> LoadQuestInfo(const std::filesystem::path& file) {
  using Json = hc_kestrune_core::DataReader::Json;
  hc_kestrune_core::DataReader reader(file);
  QuestInfoSO data;
  Json root;
  if (reader.Open(root)) {
    if (const Json* list = reader.Array(root, "", "QuestInfo")) {
      for (std::size_t i = 0; i < list->size() && reader.ok(); ++i) {
        const Json& entry = (*list)[i];
        // Names the entry in error messages: a bad third record is reported under
        // QuestInfo[2].IsHardValueReward.
        std::string path = "QuestInfo[" + std::to_string(i) + "].";
        if (!reader.Object(entry, path)) break;
        QuestInfo info;
        reader.Member(entry, path, "Type", info.Type);
        reader.Member(entry, path, "ID", info.ID);
        reader.Flag(entry, path, "IsHardValueReward", info.IsHardValueReward);
        reader.Text(entry, path, "Icon", info.Icon);
        if (reader.ok() && info.Type == QuestType::SpendHardValue && info.IsHardValueReward) {
          reader.Fail(path + "IsHardValueReward", "spending hard currency cannot pay hard currency");
        }
        data.QuestInfo.push_back(info);
      }
    }
    // Walks the draw table, not the whole enum, so a file without a record for UpgradeObject still
    // loads.
    for (QuestType type : kQuestDrawTable) {
      if (reader.ok() && !data.GetQuestInfo(type)) {
        reader.Fail("QuestInfo", "no record for " + hc_kestrune_core::EnumName(type));
      }
    }
  }
  return reader.Finish(data);
}

}  // namespace kestrune::quests
