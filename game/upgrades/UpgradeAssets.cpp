/*
 * Answers lookups on the upgrade data: icons and title texts by object kind, costs and income by
 * price level, and level limits by location. The cost methods share one path, in which the level
 * plus the record's offset picks a table line, a configurable column picks the cell, and the table
 * readers parse it. Nothing here changes game state, though FieldByName hands out a writable
 * pointer through which a record's icon names can be filled.
 */
#include "game/upgrades/UpgradeAssets.h"

#include "game/locations/LocationNumber.h"
#include "game/text/CsvTable.h"
#include "game/text/TextAsset.h"

namespace kestrune {
namespace {

// A cost table that failed to load still answers, as an empty table does: with the readers' warnings.
const TextAsset& TableOrEmpty(const std::shared_ptr<const TextAsset>& table) {
  // Static because the function returns a reference, which must still be valid after the call; one
  // empty table serves every record without a file.
  static const TextAsset empty{std::string()};
  return table ? *table : empty;
}

}  // namespace

std::string ObjectIconsSO::ReturnIcon(UpgradeObjectType type) const {
  using T = UpgradeObjectType;
  // There is no default label, so a compiler that checks enum switches can point out a kind added
  // without an icon. Values that match no case fall through to the empty string below.
  switch (type) {
    case T::Charisma: return CharismaIcon;
    case T::Humor: return HumorIcon;
    case T::Intelligence: return IntelligenceIcon;
    case T::Camera: return CameraIcon;
    case T::Light: return LightIcon;
    case T::Stand: return StandIcon;
    case T::Home: return HomeIcon;
    case T::TV: return TVIcon;
    case T::Computer: return ComputerIcon;
    case T::ClothesHouse: return ClothesHouseIcon;
    case T::Watches: return WatchesIcon;
    case T::Glasses: return GlassesIcon;
    case T::Weapon: return WeaponIcon;
    // The field name differs from the kind here, so data for FaceAndHat has to be loaded under
    // "BeardAndHatIcon".
    case T::FaceAndHat: return BeardAndHatIcon;
    case T::Hut: return HutIcon;
    case T::Chair: return ChairIcon;
    case T::Fireplace: return FireplaceIcon;
    case T::ClothesForest: return ClothesForestIcon;
    case T::Anabolics: return AnabolicsIcon;
    case T::Equipment: return EquipmentIcon;
    case T::GymBG: return GymBGIcon;
    case T::ClothesGym: return ClothesGymIcon;
    case T::ShoeGym: return ShoeGymIcon;
    case T::StuffGym: return StuffGymIcon;
    case T::MinecraftHelmet: return MinecraftHelmetIcon;
    case T::MinecraftWeapon: return MinecraftWeaponIcon;
    case T::MinecraftClothes: return MinecraftClothesIcon;
    case T::MinecraftHouse: return MinecraftHouseIcon;
    case T::MinecraftEnvir: return MinecraftEnvirIcon;
    case T::MinecraftPig: return MinecraftPigIcon;
    case T::None:
    case T::Environment: break;
  }
  return {};
}

std::string* ObjectIconsSO::FieldByName(std::string_view name) {
  // Built anew on each call because it holds the addresses of this record's own fields. A new icon
  // field needs a row here as well as a case in ReturnIcon, or the loader cannot reach it by name.
  std::pair<std::string_view, std::string*> fields[] = {
      {"HomeIcon", &HomeIcon},
      {"TVIcon", &TVIcon},
      {"ComputerIcon", &ComputerIcon},
      {"CameraIcon", &CameraIcon},
      {"LightIcon", &LightIcon},
      {"StandIcon", &StandIcon},
      {"ClothesHouseIcon", &ClothesHouseIcon},
      {"WatchesIcon", &WatchesIcon},
      {"GlassesIcon", &GlassesIcon},
      {"CharismaIcon", &CharismaIcon},
      {"HumorIcon", &HumorIcon},
      {"IntelligenceIcon", &IntelligenceIcon},
      {"WeaponIcon", &WeaponIcon},
      {"BeardAndHatIcon", &BeardAndHatIcon},
      {"HutIcon", &HutIcon},
      {"ChairIcon", &ChairIcon},
      {"FireplaceIcon", &FireplaceIcon},
      {"ClothesForestIcon", &ClothesForestIcon},
      {"AnabolicsIcon", &AnabolicsIcon},
      {"EquipmentIcon", &EquipmentIcon},
      {"GymBGIcon", &GymBGIcon},
      {"ClothesGymIcon", &ClothesGymIcon},
      {"ShoeGymIcon", &ShoeGymIcon},
      {"StuffGymIcon", &StuffGymIcon},
      {"MinecraftClothesIcon", &MinecraftClothesIcon},
      {"MinecraftWeaponIcon", &MinecraftWeaponIcon},
      {"MinecraftHelmetIcon", &MinecraftHelmetIcon},
      {"MinecraftHouseIcon", &MinecraftHouseIcon},
      {"MinecraftEnvirIcon", &MinecraftEnvirIcon},
      {"MinecraftPigIcon", &MinecraftPigIcon},
  };
  for (auto& [fieldName, field] : fields) {
    // The match is exact and case-sensitive. The pointer leads into this record, so it must not be
    // used after the record is gone.
    if (fieldName == name) return field;
  }
  return nullptr;
}

double ObjectUpgradeCostSO::ReturnCost(int level) const {
  return csv::ReadDouble(TableOrEmpty(filePath), level + offset, priceColumn);
}

int ObjectUpgradeCostSO::ReturnSubscribers(int level) const {
  return csv::ReadInt(TableOrEmpty(filePath), level + offset, amountSubscribersColumn);
}

int ObjectUpgradeCostSO::ReturnTapIncomeVisual(int level) const {
  // The visual incomes have columns of their own and are read as whole numbers, apart from the
  // double values that ReturnTapIncome and ReturnPassiveIncome read.
  return csv::ReadInt(TableOrEmpty(filePath), level + offset, tapIncomeColumnVisual);
}

int ObjectUpgradeCostSO::ReturnPassiveIncomeVisual(int level) const {
  return csv::ReadInt(TableOrEmpty(filePath), level + offset, passiveIncomeColumnVisual);
}

double ObjectUpgradeCostSO::ReturnTapIncome(int level) const {
  // The column is 0 unless the record sets it, and the passive income column starts at 0 too, so
  // both must be set for the two to read different cells.
  return csv::ReadDouble(TableOrEmpty(filePath), level + offset, tapIncomeColumn);
}

double ObjectUpgradeCostSO::ReturnPassiveIncome(int level) const {
  return csv::ReadDouble(TableOrEmpty(filePath), level + offset, passiveIncomeColumn);
}

int ObjectUpgradeCostSO::LevelCount() const {
  const auto& rows = TableOrEmpty(filePath).index().rows;
  // Counts all lines first, including those before the offset. With 28 rows, the last one empty,
  // and an offset of 3, the count goes from 28 to 27 and the result is 24, which stands for levels
  // 0 to 23.
  int count = static_cast<int>(rows.size());
  // The line feed that ends the last line opens no line of its own.
  if (count > 0 && rows.back().size() == 1 && rows.back()[0].empty()) --count;
  // An offset at or past the end gives 0 rather than a negative count, as does a table that failed
  // to load when the offset is not negative.
  return count > offset ? count - offset : 0;
}

// Two answers mean no title: L::None for the kinds listed without one, and nullopt for a value
// outside the listed kinds. Callers have to check the optional before using the id.
std::optional<LocalizationTextID> TitleTextOf(UpgradeObjectType type) {
  using T = UpgradeObjectType;
  using L = LocalizationTextID;
  switch (type) {
    case T::None:
    case T::Environment: return L::None;
    case T::Charisma: return L::equipment_charisma;
    case T::Humor: return L::equipment_humor;
    case T::Intelligence: return L::equipment_int;
    case T::Camera: return L::equipment_Home_camera;
    case T::Light: return L::equipment_Home_light;
    case T::Stand: return L::equipment_Home_stand;
    case T::Home: return L::equipment_Home_home;
    case T::TV: return L::equipment_Home_tv;
    case T::Computer: return L::equipment_Home_pc;
    case T::ClothesHouse: return L::equipment_Home_clothes;
    case T::Watches: return L::equipment_Home_watches;
    case T::Glasses: return L::equipment_Home_glasses;
    case T::Weapon: return L::equipment_Forest_weapon;
    case T::FaceAndHat: return L::equipment_Forest_face;
    case T::Hut: return L::equipment_Forest_house;
    case T::Chair: return L::equipment_Forest_chair;
    case T::Fireplace: return L::equipment_Forest_fire;
    case T::ClothesForest: return L::equipment_Forest_clothes;
    // Text ids do not always follow the kind's name, as here, so they cannot be built from it and
    // need this explicit mapping.
    case T::Anabolics: return L::equipment_Gym_steroids;
    case T::Equipment: return L::equipment_Gym_equip;
    case T::GymBG: return L::equipment_Gym_decor;
    case T::ClothesGym: return L::equipment_Gym_muscles;
    case T::ShoeGym: return L::equipment_Gym_shoes;
    case T::StuffGym: return L::equipment_Gym_outfit;
    case T::MinecraftHelmet: return L::equipment_Minecraft_helmet;
    case T::MinecraftWeapon: return L::equipment_Minecraft_tool;
    case T::MinecraftClothes: return L::equipment_Minecraft_armor;
    case T::MinecraftHouse: return L::equipment_Minecraft_house;
    case T::MinecraftEnvir: return L::equipment_Minecraft_glade;
    case T::MinecraftPig: return L::equipment_Minecraft_pig;
  }
  return std::nullopt;
}

}  // namespace kestrune

namespace kestrune::upgrade_object {

int ObjectUpgradeInfoSO::ReturnMaxLvl(bool isResting, int level) const {
  if (isResting) {
    LocationNumber* location = LocationNumber::instance();
    // Without a LocationNumber instance the number is 0, which matches neither special case and so
    // gives LevelMaxForResetingObjects, 25 unless the record changes it.
    int number = location ? location->CurrentLocationNumber() : 0;
    if (number == 4) return kResetingLimitInFourthLocation;
    if (number == 1) return LevelMaxFirstLocation;
    return LevelMaxForResetingObjects;
  }
  // Here the caller's level is the location number, not an upgrade level; the current location is
  // not consulted.
  switch (level) {
    case 1: return LevelMaxFirstLocation;
    case 2: return LevelMaxSecondLocation;
    case 3: return LevelMaxThirdLocation;
    case 4: return LevelMaxFourthLocation;
    default: return 0;
  }
}

}  // namespace kestrune::upgrade_object
