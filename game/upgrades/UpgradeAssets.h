#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/upgrades/UpgradeObjectType.h"
#include "game/upgrades/UpgradeTypes.h"

class TextAsset;

namespace kestrune {

// The icon of every object kind, as sprite names.
struct ObjectIconsSO {
  std::string HomeIcon = "icon/HomeIcon";
  std::string TVIcon = "icon/TVIcon";
  std::string ComputerIcon = "icon/ComputerIcon";
  std::string CameraIcon = "icon/CameraIcon";
  std::string LightIcon = "icon/LightIcon";
  std::string StandIcon = "icon/StandIcon";
  std::string ClothesHouseIcon = "icon/ClothesHouseIcon";
  std::string WatchesIcon = "icon/WatchesIcon";
  std::string GlassesIcon = "icon/GlassesIcon";
  std::string CharismaIcon = "icon/CharismaIcon";
  std::string HumorIcon = "icon/HumorIcon";
  std::string IntelligenceIcon = "icon/IntelligenceIcon";
  std::string WeaponIcon = "icon/WeaponIcon";
  std::string BeardAndHatIcon = "icon/BeardAndHatIcon";
  std::string HutIcon = "icon/HutIcon";
  std::string ChairIcon = "icon/ChairIcon";
  std::string FireplaceIcon = "icon/FireplaceIcon";
  std::string ClothesForestIcon = "icon/ClothesForestIcon";
  std::string AnabolicsIcon = "icon/AnabolicsIcon";
  std::string EquipmentIcon = "icon/EquipmentIcon";
  std::string GymBGIcon = "icon/GymBGIcon";
  std::string ClothesGymIcon = "icon/ClothesGymIcon";
  std::string ShoeGymIcon = "icon/ShoeGymIcon";
  std::string StuffGymIcon = "icon/StuffGymIcon";
  std::string MinecraftClothesIcon = "icon/MinecraftClothesIcon";
  std::string MinecraftWeaponIcon = "icon/MinecraftWeaponIcon";
  std::string MinecraftHelmetIcon = "icon/MinecraftHelmetIcon";
  std::string MinecraftHouseIcon = "icon/MinecraftHouseIcon";
  std::string MinecraftEnvirIcon = "icon/MinecraftEnvirIcon";
  std::string MinecraftPigIcon = "icon/MinecraftPigIcon";

  // The kind's icon; empty for `None`, `Environment` and values outside the enumeration.
  std::string ReturnIcon(UpgradeObjectType type) const;
  // The field of a kind by its name ("CameraIcon"), for the data loader; nullptr for an unknown name.
  std::string* FieldByName(std::string_view name);
};

// One object's cost table: line `level + offset` holds what buying price level `level` costs and
// brings. Cells go through the table readers, which log what they cannot read.
struct ObjectUpgradeCostSO {
  std::shared_ptr<const TextAsset> filePath;
  int offset = 0;
  int priceColumn = 13;
  int amountSubscribersColumn = 12;
  int tapIncomeColumnVisual = 11;
  int passiveIncomeColumnVisual = 10;
  int passiveIncomeColumn = 0;
  int tapIncomeColumn = 0;

  double ReturnCost(int level) const;
  int ReturnSubscribers(int level) const;
  int ReturnTapIncomeVisual(int level) const;
  int ReturnPassiveIncomeVisual(int level) const;
  double ReturnTapIncome(int level) const;
  double ReturnPassiveIncome(int level) const;
  // Lines of the table from `offset` on: the price levels it can answer.
  int LevelCount() const;
};

// Designer records carried by every object; no game rule reads them.
struct ObjectValues {
  int PercentToPassiveIncome = 0;
  int PercentToTapIncome = 0;
  int AmountOfSubscribers = 0;
};

struct ObjectValueInfoSO {
  std::vector<ObjectValues> Levels;
  int StartPercentToPassiveIncome = 0;
  int StartPercentToTapIncome = 0;
  int StartAmountOfSubscribers = 0;
};

}  // namespace kestrune

namespace kestrune::upgrade_object {

// Level limits, unlocking and level gates of one object.
struct ObjectUpgradeInfoSO {
  // A resetting object's limit outside the first and fourth location.
  static constexpr int kResetingLimitInFourthLocation = 40;

  int LevelMaxForResetingObjects = 25;
  int LevelMaxFirstLocation = 0;
  int LevelMaxSecondLocation = 0;
  int LevelMaxThirdLocation = 0;
  int LevelMaxFourthLocation = 0;
  int remainLvlToUpgrade = 5;  // carried, not read
  bool ForHardValue = false;   // carried, not read
  // Unlocking applies only while the current location is the player's first.
  bool NeedToBeUnlocked = false;
  double UnlockPrice = 0.0;
  // The kind whose saved level the gates are measured against.
  UpgradeObjectType Requirement = UpgradeObjectType::None;
  // Two records never share an ObjectLevel.
  std::vector<ObjectLevelInfo> RequirementsInfo;

  // Resetting objects ignore `level` and follow the current location number: 4 gives 40, 1 the first
  // location's limit, any other number LevelMaxForResetingObjects. Otherwise `level` 1 to 4 picks
  // the limit of that location and any other value gives 0.
  int ReturnMaxLvl(bool isResting, int level) const;
};

}  // namespace kestrune::upgrade_object
