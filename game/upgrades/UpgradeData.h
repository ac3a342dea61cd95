#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/economy/EconomyData.h"
#include "game/locations/Locations.h"
#include "game/upgrades/UpgradeAssets.h"

namespace kestrune {

// One entry of an upgrade panel as the scene places it.
struct UpgradeEntryData {
  UpgradeObjectType type = UpgradeObjectType::None;
  bool isReseting = false;
  upgrade_object::PriceLevelType priceType = upgrade_object::PriceLevelType::FirstUpgradingObject;
};

// The stage pictures of one kind in a location: where they stand and the art of each stage.
struct StagePicturesData {
  UpgradeObjectType type = UpgradeObjectType::None;
  engine::Vec2 position{};  // world units, the camera centred at 0 0
  float size = 1.0f;
  std::vector<std::string> stages;
};

// A location's three panels (entries top to bottom) and its stage pictures.
struct LocationUpgradesData {
  std::vector<UpgradeEntryData> home;
  std::vector<UpgradeEntryData> camera;
  std::vector<UpgradeEntryData> clothes;
  std::vector<StagePicturesData> pictures;
};

struct UpgradeLayoutData {
  float delay = 0.6f;  // seconds between two picture changes
  std::map<level_map::Locations, LocationUpgradesData> locations;
};

// Every designer asset of the upgrades, shared by the objects that read them.
struct UpgradeCatalogue {
  std::map<UpgradeObjectType, std::shared_ptr<const upgrade_object::ObjectUpgradeInfoSO>> infos;
  std::map<UpgradeObjectType, std::shared_ptr<const ObjectUpgradeCostSO>> costs;
  std::shared_ptr<const ObjectIconsSO> icons = std::make_shared<ObjectIconsSO>();
  UpgradeLayoutData layout;
};

// Each reports the file, the field and the fault; missing fields keep their defaults. Object kinds
// are `UpgradeObjectType` member names; `None` and `Environment` are refused as objects.
DataResult<std::map<UpgradeObjectType, upgrade_object::ObjectUpgradeInfoSO>> LoadObjectUpgradeInfos(
    const std::filesystem::path& file);
// Tables are read from `tablesFolder`; a table that cannot be read fails the load.
DataResult<std::map<UpgradeObjectType, ObjectUpgradeCostSO>> LoadObjectUpgradeCosts(
    const std::filesystem::path& file, const std::filesystem::path& tablesFolder);
DataResult<ObjectIconsSO> LoadObjectIcons(const std::filesystem::path& file);
DataResult<UpgradeLayoutData> LoadUpgradeLayout(const std::filesystem::path& file);

// The shipped files: ObjectUpgradeInfoSO.json, ObjectUpgradeCostSO.json, ObjectIconsSO.json and
// UpgradeLayout.json in `dataFolder`, tables in `tablesFolder`. Also checks that every kind a
// panel places has an info and a cost table.
DataResult<UpgradeCatalogue> LoadUpgradeCatalogue(const std::filesystem::path& dataFolder,
                                                  const std::filesystem::path& tablesFolder);

// The folder of the shipped tables.
std::filesystem::path TablesFolder();

}  // namespace kestrune
