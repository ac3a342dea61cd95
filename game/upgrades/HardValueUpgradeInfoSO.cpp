/*
 * Reads the improvement records from a JSON file and finds them by type. The loader passes each
 * field through one DataReader, stops at the first entry that leaves the reader not ok, and lets
 * Finish turn the data into the result.
 */
#include "game/upgrades/HardValueUpgradeInfoSO.h"

#include <climits>
#include <string>

namespace kestrune {

// The pointer leads into the vector, so it holds only while this object lives and its list is
// unchanged.
const HardValueImprovement* HardValueUpgradeInfoSO::ReturnInfo(HardValueImprovementsType type) const {
  for (const auto& record : HardValueImprovements) {
    if (record.Type == type) return &record;
  }
  return nullptr;
}

hc_kestrune_core::DataResult<HardValueUpgradeInfoSO> LoadHardValueUpgradeInfo(const std::filesystem::path& file) {
  using Json = hc_kestrune_core::DataReader::Json;
  hc_kestrune_core::DataReader reader(file);
  HardValueUpgradeInfoSO data;
  Json root;
  if (reader.Open(root)) {
    if (const Json* list = reader.Array(root, "", "HardValueImprovements")) {
      for (std::size_t i = 0; i < list->size() && reader.ok(); ++i) {
        const Json& entry = (*list)[i];
        std::string path = "HardValueImprovements[" + std::to_string(i) + "].";
        if (!reader.Object(entry, path)) break;
        HardValueImprovement record;
        reader.Member(entry, path, "Type", record.Type);
        reader.Text(entry, path, "Icon", record.Icon);
        reader.Integer(entry, path, "Percent", record.Percent, 0);
        reader.Text(entry, path, "Description", record.Description);
        reader.Flag(entry, path, "Hidden", record.Hidden);
        if (const Json* costs = reader.Array(entry, path, "Cost")) {
          for (std::size_t c = 0; c < costs->size(); ++c) {
            const Json& cost = (*costs)[c];
            // The type test comes first because get would throw on a string. The range is checked
            // as long long before narrowing, so 3000000000 is refused here instead of turning into
            // a different int.
            if (!cost.is_number_integer() || cost.get<long long>() < 0 || cost.get<long long>() > INT_MAX) {
              reader.Fail(path + "Cost[" + std::to_string(c) + "]", "expected a whole number from 0");
              break;
            }
            record.Cost.push_back(cost.get<int>());
          }
        }
        data.HardValueImprovements.push_back(std::move(record));
      }
    }
  }
  return reader.Finish(data);
}

}  // namespace kestrune
