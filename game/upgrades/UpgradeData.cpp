/*
 * Loads the upgrade data from JSON files into plain structs and joins them into one catalogue.
 * Each loader opens its file with a Reader, walks the keys and leaves through Finish, which turns
 * the collected values or the reader's error into a DataResult; the loops watch reader.ok(), so no
 * further record is begun after a failure. The paths built along the way name the place in error
 * messages. LoadUpgradeCatalogue runs the four loaders in order and then checks that every object
 * kind placed on a panel has both an info and a cost record.
 */
#include "game/upgrades/UpgradeData.h"

#include "game/core/DataPath.h"
#include "game/core/DataReader.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/text/TextAsset.h"

namespace kestrune {
namespace {

using Json = nlohmann::json;
using upgrade_object::ObjectLevelInfo;
using upgrade_object::ObjectUpgradeInfoSO;
using upgrade_object::PriceLevelType;

using Reader = hc_kestrune_core::DataReader;

// An object kind named by a key of the file; `None` and `Environment` are no objects.
std::optional<UpgradeObjectType> Kind(Reader& reader, const std::string& field, const std::string& name) {
  auto type = hc_kestrune_core::EnumNames<UpgradeObjectType>::Parse(name);
  if (!type || *type == UpgradeObjectType::None || *type == UpgradeObjectType::Environment) {
    reader.Fail(field, "\"" + name + "\" is not an upgradable object kind");
    return std::nullopt;
  }
  return type;
}

template <class T>
DataResult<T> Finish(const Reader& reader, T value) {
  return reader.Finish(std::move(value));
}

// Appends the gates in file order. That position matters later: UpgradeController saves it as the
// record index of each gate, so reordering the records in the file makes an existing save point to
// another record.
void ReadGates(Reader& reader, const Json& entry, const std::string& path, ObjectUpgradeInfoSO& info) {
  const Json* list = reader.Array(entry, path, "RequirementsInfo");
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && reader.ok(); ++i) {
    const Json& record = (*list)[i];
    std::string at = path + "RequirementsInfo[" + std::to_string(i) + "]";
    if (!reader.Object(record, at)) return;
    ObjectLevelInfo gate;
    reader.Integer(record, at + ".", "ObjectLevel", gate.ObjectLevel, 1);
    for (const ObjectLevelInfo& other : info.RequirementsInfo) {
      // Compares with the records already accepted, before this one is added. Duplicates are
      // refused because gates are keyed by level at runtime and only the first would hold.
      if (other.ObjectLevel == gate.ObjectLevel) reader.Fail(at + ".ObjectLevel", "two records gate the same level");
    }
    if (const Json* conditions = reader.Array(record, at + ".", "Requirements")) {
      for (std::size_t j = 0; j < conditions->size() && reader.ok(); ++j) {
        std::string cat = at + ".Requirements[" + std::to_string(j) + "]";
        if (!reader.Object((*conditions)[j], cat)) return;
        // All conditions of one record are tested against the same kind, info.Requirement, so only
        // the level is read here.
        upgrade_object::Requirements condition;
        reader.Integer((*conditions)[j], cat + ".", "RequiredObjectLvl", condition.RequiredObjectLvl, 0);
        gate.Requirements.push_back(condition);
      }
    }
    info.RequirementsInfo.push_back(std::move(gate));
  }
}

// panel is both the key looked up and a part of the error path: the third entry of HomePopup is
// reported as HomePopup[2] after the location's path. Entries keep their order in the file.
void ReadEntries(Reader& reader, const Json& location, const std::string& path, const char* panel,
                 std::vector<UpgradeEntryData>& out) {
  const Json* list = reader.Array(location, path, panel);
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && reader.ok(); ++i) {
    std::string at = path + panel + "[" + std::to_string(i) + "]";
    const Json& item = (*list)[i];
    if (!reader.Object(item, at)) return;
    UpgradeEntryData entry;
    std::string kind;
    reader.Text(item, at + ".", "type", kind);
    // After a failed Kind the entry keeps its default type and is still appended; the loop
    // condition then ends the reading.
    if (auto type = Kind(reader, at + ".type", kind)) entry.type = *type;
    reader.Flag(item, at + ".", "isReseting", entry.isReseting);
    reader.Member(item, at + ".", "priceType", entry.priceType);
    out.push_back(entry);
  }
}

void ReadPictures(Reader& reader, const Json& location, const std::string& path, LocationUpgradesData& out) {
  auto it = location.find("pictures");
  if (it == location.end()) return;
  if (!reader.Object(*it, path + "pictures")) return;
  // The keys are the object kinds. The JSON library keeps object keys sorted, so out.pictures
  // follows the names and not the order in the file.
  for (auto p = it->begin(); p != it->end() && reader.ok(); ++p) {
    std::string at = path + "pictures." + p.key();
    StagePicturesData pictures;
    if (auto type = Kind(reader, at, p.key())) pictures.type = *type;
    if (!reader.Object(p.value(), at)) return;
    if (const Json* position = reader.Array(p.value(), at + ".", "position")) {
      // Size comes first, so that the indexing behind it stays in range, and the number tests come
      // before get<float>, which throws on other types.
      if (position->size() != 2 || !(*position)[0].is_number() || !(*position)[1].is_number()) {
        reader.Fail(at + ".position", "expected [x, y]");
        return;
      }
      pictures.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};
    }
    reader.Number(p.value(), at + ".", "size", pictures.size);
    if (const Json* stages = reader.Array(p.value(), at + ".", "stages")) {
      for (const Json& stage : *stages) {
        if (!stage.is_string()) {
          reader.Fail(at + ".stages", "expected sprite names");
          return;
        }
        pictures.stages.push_back(stage.get<std::string>());
      }
    }
    out.pictures.push_back(std::move(pictures));
  }
}

}  // namespace

DataResult<std::map<UpgradeObjectType, ObjectUpgradeInfoSO>> LoadObjectUpgradeInfos(const std::filesystem::path& file) {
  Reader reader(file);
  std::map<UpgradeObjectType, ObjectUpgradeInfoSO> infos;
  Json root;
  if (reader.Open(root)) {
    for (auto it = root.begin(); it != root.end() && reader.ok(); ++it) {
      auto type = Kind(reader, it.key(), it.key());
      // An unknown kind leaves the loop and does not merely skip the entry; a misspelled name
      // fails the whole file.
      if (!type || !reader.Object(it.value(), it.key())) break;
      const Json& entry = it.value();
      std::string path = it.key() + ".";
      ObjectUpgradeInfoSO info;
      reader.Integer(entry, path, "LevelMaxForResetingObjects", info.LevelMaxForResetingObjects, 0);
      reader.Integer(entry, path, "LevelMaxFirstLocation", info.LevelMaxFirstLocation, 0);
      reader.Integer(entry, path, "LevelMaxSecondLocation", info.LevelMaxSecondLocation, 0);
      reader.Integer(entry, path, "LevelMaxThirdLocation", info.LevelMaxThirdLocation, 0);
      reader.Integer(entry, path, "LevelMaxFourthLocation", info.LevelMaxFourthLocation, 0);
      reader.Integer(entry, path, "remainLvlToUpgrade", info.remainLvlToUpgrade);
      reader.Flag(entry, path, "ForHardValue", info.ForHardValue);
      reader.Flag(entry, path, "NeedToBeUnlocked", info.NeedToBeUnlocked);
      reader.Number(entry, path, "UnlockPrice", info.UnlockPrice);
      reader.Member(entry, path, "Requirement", info.Requirement);
      ReadGates(reader, entry, path, info);
      infos[*type] = std::move(info);
    }
  }
  return Finish(reader, std::move(infos));
}

DataResult<std::map<UpgradeObjectType, ObjectUpgradeCostSO>> LoadObjectUpgradeCosts(
    const std::filesystem::path& file, const std::filesystem::path& tablesFolder) {
  Reader reader(file);
  std::map<UpgradeObjectType, ObjectUpgradeCostSO> costs;
  Json root;
  if (reader.Open(root)) {
    for (auto it = root.begin(); it != root.end() && reader.ok(); ++it) {
      auto type = Kind(reader, it.key(), it.key());
      if (!type || !reader.Object(it.value(), it.key())) break;
      const Json& entry = it.value();
      std::string path = it.key() + ".";
      ObjectUpgradeCostSO cost;
      std::string table;
      reader.Text(entry, path, "filePath", table);
      if (table.empty()) {
        reader.Fail(path + "filePath", "expected the name of a table");
        break;
      }
      auto resolved = hc_kestrune_core::ResolveDataFile(tablesFolder, table);
      // Only failures other than absence stop here with the resolver's own message. An absent
      // table goes on to LoadTextAsset, and if nothing can be loaded the message names the table.
      if (!resolved && !resolved.absent) {
        reader.Fail(path + "filePath", resolved.error);
        break;
      }
      // Assigns and tests in one step: the loaded asset stays in cost.filePath, which despite its
      // name holds the asset and not a path.
      if (!(cost.filePath = LoadTextAsset(resolved.path.string()))) {
        reader.Fail(path + "filePath", "cannot read the table " + table);
        break;
      }
      reader.Integer(entry, path, "offset", cost.offset, 0);
      reader.Integer(entry, path, "priceColumn", cost.priceColumn, 0);
      reader.Integer(entry, path, "amountSubscribersColumn", cost.amountSubscribersColumn, 0);
      reader.Integer(entry, path, "tapIncomeColumnVisual", cost.tapIncomeColumnVisual, 0);
      reader.Integer(entry, path, "passiveIncomeColumnVisual", cost.passiveIncomeColumnVisual, 0);
      reader.Integer(entry, path, "passiveIncomeColumn", cost.passiveIncomeColumn, 0);
      reader.Integer(entry, path, "tapIncomeColumn", cost.tapIncomeColumn, 0);
      costs[*type] = std::move(cost);
    }
  }
  return Finish(reader, std::move(costs));
}

DataResult<ObjectIconsSO> LoadObjectIcons(const std::filesystem::path& file) {
  Reader reader(file);
  ObjectIconsSO icons;
  Json root;
  if (reader.Open(root)) {
    for (auto it = root.begin(); it != root.end() && reader.ok(); ++it) {
      // FieldByName returns a pointer into icons, so Text writes straight into the struct. An
      // unknown key fails the load, while a field without a key keeps its default.
      std::string* field = icons.FieldByName(it.key());
      if (!field) {
        reader.Fail(it.key(), "not an icon field");
        break;
      }
      reader.Text(root, "", it.key().c_str(), *field);
    }
  }
  return Finish(reader, std::move(icons));
}

DataResult<UpgradeLayoutData> LoadUpgradeLayout(const std::filesystem::path& file) {
  Reader reader(file);
  UpgradeLayoutData layout;
  Json root;
  if (reader.Open(root)) {
    // Both sections are optional: without UpgradeQueueController the delay keeps its default, and
    // without locations the layout has none.
    if (auto queue = root.find("UpgradeQueueController"); queue != root.end()) {
      if (reader.Object(*queue, "UpgradeQueueController")) reader.Number(*queue, "UpgradeQueueController.", "delay", layout.delay);
    }
    auto locations = root.find("locations");
    if (locations != root.end() && reader.Object(*locations, "locations")) {
      for (auto it = locations->begin(); it != locations->end() && reader.ok(); ++it) {
        auto location = hc_kestrune_core::EnumNames<level_map::Locations>::Parse(it.key());
        std::string path = "locations." + it.key() + ".";
        if (!location || *location == level_map::Locations::None) {
          reader.Fail("locations." + it.key(), "not a location");
          break;
        }
        if (!reader.Object(it.value(), "locations." + it.key())) break;
        LocationUpgradesData& data = layout.locations[*location];
        ReadEntries(reader, it.value(), path, "HomePopup", data.home);
        ReadEntries(reader, it.value(), path, "CameraPopup", data.camera);
        ReadEntries(reader, it.value(), path, "ClothesPopup", data.clothes);
        ReadPictures(reader, it.value(), path, data);
      }
    }
  }
  return Finish(reader, std::move(layout));
}

DataResult<UpgradeCatalogue> LoadUpgradeCatalogue(const std::filesystem::path& dataFolder,
                                                  const std::filesystem::path& tablesFolder) {
  DataResult<UpgradeCatalogue> result;
  // Each load runs only when the one before it succeeded; otherwise it is replaced by an empty
  // result without an error. If the costs fail, icons and layout stay empty and the loop below
  // returns the costs' error. A failed load has to set its error, because the values are
  // dereferenced right after that loop.
  auto infos = LoadObjectUpgradeInfos(dataFolder / "ObjectUpgradeInfoSO.json");
  auto costs = infos ? LoadObjectUpgradeCosts(dataFolder / "ObjectUpgradeCostSO.json", tablesFolder)
                     : DataResult<std::map<UpgradeObjectType, ObjectUpgradeCostSO>>{};
  auto icons = costs ? LoadObjectIcons(dataFolder / "ObjectIconsSO.json") : DataResult<ObjectIconsSO>{};
  auto layout = icons ? LoadUpgradeLayout(dataFolder / "UpgradeLayout.json") : DataResult<UpgradeLayoutData>{};
  for (const std::string* error : {&infos.error, &costs.error, &icons.error, &layout.error}) {
    if (!error->empty()) {
      result.error = *error;
      return result;
    }
  }
  UpgradeCatalogue catalogue;
  // Copied into shared const objects, so entries of the same kind can use one record that none of
  // them can change.
  for (auto& [type, info] : *infos.value) catalogue.infos[type] = std::make_shared<const upgrade_object::ObjectUpgradeInfoSO>(info);
  for (auto& [type, cost] : *costs.value) catalogue.costs[type] = std::make_shared<const ObjectUpgradeCostSO>(cost);
  catalogue.icons = std::make_shared<const ObjectIconsSO>(*icons.value);
  catalogue.layout = std::move(*layout.value);
  // Catches a panel entry whose kind is absent from one of the files, and stops at the first one.
  // If both records are missing, the second assignment wins and the message names the cost file.
  // Records for kinds on no panel are accepted.
  for (const auto& [location, data] : catalogue.layout.locations) {
    for (const auto* panel : {&data.home, &data.camera, &data.clothes}) {
      for (const UpgradeEntryData& entry : *panel) {
        std::string kind = hc_kestrune_core::EnumName(entry.type);
        if (!catalogue.infos.count(entry.type)) result.error = "ObjectUpgradeInfoSO.json: " + kind + ": missing";
        if (!catalogue.costs.count(entry.type)) result.error = "ObjectUpgradeCostSO.json: " + kind + ": missing";
        if (!result.error.empty()) return result;
      }
    }
  }
  result.value = std::move(catalogue);
  return result;
}

// Only joins path parts and does not touch the disk, so a missing folder shows up when a table is
// loaded from it.
std::filesystem::path TablesFolder() { return std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "tables"; }

}  // namespace kestrune
