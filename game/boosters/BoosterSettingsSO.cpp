/*
 * Loads the booster table from JSON and accepts it only as a whole. Each entry is read into a
 * fresh struct, so omitted optional fields keep the struct's defaults, and is then stored at its
 * type's index. The reader remembers the first fault, which ends the loops and makes Finish return
 * an error instead of a partly filled table.
 */
#include "game/boosters/BoosterSettingsSO.h"

#include <string>

namespace kestrune {

hc_kestrune_core::DataResult<BoosterSettingsTable> LoadBoosterSettings(const std::filesystem::path& file) {
  using Json = hc_kestrune_core::DataReader::Json;
  hc_kestrune_core::DataReader reader(file);
  BoosterSettingsTable table;
  std::array<bool, 4> seen{};
  Json root;
  if (reader.Open(root)) {
    if (const Json* list = reader.Array(root, "", "Boosters")) {
      for (std::size_t i = 0; i < list->size() && reader.ok(); ++i) {
        const Json& entry = (*list)[i];
        std::string path = "Boosters[" + std::to_string(i) + "].";
        if (!reader.Object(entry, path)) break;
        // Member leaves a missing field at its default, so without this check an entry lacking
        // Type would pass as EnergyBooster.
        if (!hc_kestrune_core::DataReader::Find(entry, "Type")) {
          reader.Fail(path + "Type", "missing");
          break;
        }
        BoosterSettingsSO s;
        reader.Member(entry, path, "Type", s.Type);
        reader.Integer(entry, path, "Price", s.Price, 0);
        reader.Duration(entry, path, "ActiveTimeInSec", s.ActiveTimeInSec);
        reader.Number(entry, path, "CooldownRV", s.CooldownRV);
        reader.Integer(entry, path, "multiply", s.multiply, 0);
        if (!reader.ok()) break;
        auto index = static_cast<std::size_t>(s.Type);
        if (seen[index]) {
          reader.Fail(path + "Type", "a second entry for " + std::string(hc_kestrune_core::EnumName(s.Type)));
          break;
        }
        seen[index] = true;
        table[index] = s;
      }
    }
    // A missing "Boosters" list is caught here too, as no type was seen.
    for (std::size_t i = 0; i < seen.size() && reader.ok(); ++i) {
      if (!seen[i]) reader.Fail("Boosters", "no entry for " + std::string(hc_kestrune_core::EnumName(static_cast<BoostType>(i))));
    }
  }
  return reader.Finish(table);
}

}  // namespace kestrune
