/*
 * Lists the localization keys twice: as enum members for the code and as strings for finding the
 * row in the table. EnumTraits ties the two by position, so a member's value is the index of its
 * name. Both lists must therefore be changed together and in the same order; the asserts at the
 * end pin one position in each.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The keys of the localization table. Cell 0 of each table row holds a member name exactly as written
// here, so the names never change; the values run from 0 in this order.
enum class LocalizationTextID {
  // None has a name like any other member, so looking it up searches for a row keyed "None". When
  // no row has the key, csv::LocalizedText answers from the table's last row.
  None, settings_name, settings_vibration, settings_music, settings_sounds, settings_languageButton,
  goals_name, goals_claimButton, goals_taskTap, goals_taskSpendGold, goals_taskUpgrade, goals_haveGolds,
  goals_haveChicken, goals_usePassiveBoost, goals_useTapBoost, goals_useEnergyBoost, goals_useDiscoBoost,
  // The boosters are stored in pairs, each description right after its name: passiveBoost has 17
  // and 18, tapBoost 19 and 20.
  booster_passiveBoost_name, booster_passiveBoost_description, booster_tapBoost_name,
  booster_tapBoost_description, booster_energyBoost_name, booster_energyBoost_description,
  booster_discoBoost_name, booster_discoBoost_description, map_chooseLocation, map_nameHome, map_nameGym,
  map_nameForest, map_nameMinecraft, shop_name, shop_piggyBank, equipment_Upgrade1_name,
  equipment_Upgrade2_name, equipment_Upgrade3_name, equipment_description_tap, equipment_description_passive,
  equipment_charisma, equipment_humor, equipment_int, equipment_Home_home, equipment_Home_tv,
  equipment_Home_pc, equipment_Home_camera, equipment_Home_light, equipment_Home_stand,
  equipment_Home_glasses, equipment_Home_watches, equipment_Home_clothes, equipment_Gym_shoes,
  equipment_Gym_muscles, equipment_Gym_outfit, equipment_Gym_equip, equipment_Gym_steroids,
  equipment_Gym_decor, equipment_Forest_weapon, equipment_Forest_clothes, equipment_Forest_face,
  equipment_Forest_fire, equipment_Forest_chair, equipment_Forest_house, equipment_Minecraft_tool,
  equipment_Minecraft_armor, equipment_Minecraft_helmet, equipment_Minecraft_glade, equipment_Minecraft_pig,
  equipment_Minecraft_house, popupAfk_description, equipment_blockText, equipment_needMoneyText,
  // The HC_AD, SC_AD and SC_Gift names (70 to 72) and descriptions (73 to 75) run in the same
  // order, three apart.
  reward_HC_AD_name, reward_SC_AD_name, reward_SC_Gift_name, reward_HC_AD_description,
  reward_SC_AD_description, reward_SC_Gift_description, reward_tapBoost_AD_description,
  // The spelling discoBoos is part of the key. The string below and the table's cell 0 must carry
  // it unchanged, or the row is not found.
  reward_passiveBoost_AD_description, reward_discoBoos_AD_description, equipment_upgradedText,
  // The boost names run passive, tap, disco (80 to 82), but their descriptions run tap, passive,
  // disco (76 to 78). So no fixed step leads from one to the other: tapBoost has 76 and 81,
  // passiveBoost 77 and 80.
  reward_passiveBoost_AD_name, reward_tapBoost_AD_name, reward_discoBoos_AD_name,
  equipment_blockTextMaxLevel, equipment_maxLevel, equipment_mapBlock, map_chooseLocation_button,
  // Nine descriptions (87 to 95) are followed by nine names (96 to 104) in the same order, so an
  // upgrade's name lies nine after its description: HCupgrade_2_1 has 90 and 99.
  HCupgrade_1_1_descr, HCupgrade_1_2_descr, HCupgrade_1_3_descr, HCupgrade_2_1_descr, HCupgrade_2_2_descr,
  HCupgrade_2_3_descr, HCupgrade_3_1_descr, HCupgrade_3_2_descr, HCupgrade_3_3_descr, HCupgrade_1_1_name,
  HCupgrade_1_2_name, HCupgrade_1_3_name, HCupgrade_2_1_name, HCupgrade_2_2_name, HCupgrade_2_3_name,
  HCupgrade_3_1_name, HCupgrade_3_2_name, HCupgrade_3_3_name, dialogue_Tap, incomeCounter_sec, equipment_lvl,
  dialogue_youtubeButton, goals_spendChicken, offlineReward_title, offlineReward_description,
  offlineReward_button, youtube_title, youtube_button, rewardPopup_title, rewardPopup_button, push_title1,
  // The push titles are 117 to 119 and the descriptions 120 to 122, so each description lies three
  // after its title.
  push_title2, push_title3, push_description1, push_description2, push_description3, energy_empty,
  settings_reducedMotion, settings_numbers, loading_tagline, loading_text, map_title, map_back,
  equipment_buyMax, settings_exportSave, settings_importSave, save_exported,
  save_exportedToClipboard, save_exportedToFile, save_exportFailed, save_imported, save_notACode,
  save_damaged, save_otherVersion, save_noCode, save_unreadableFile, save_backupFailed,
  save_notSaving, save_diskFull, save_readOnly, save_inUse, save_backupRestored, save_newGame, settings_largerText, ads_close, ads_skip,
  // store_cancel is the last value, 156. A key added after it leaves all earlier values and the
  // asserts as they are; a key inserted before push_description3 shifts everything behind it.
  store_title, store_simulated, store_confirm, store_cancel,
};

}  // namespace kestrune

// This specialization has to be seen before any code uses the names of LocalizationTextID, so it
// belongs in the same header as the enum.
template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::LocalizationTextID> {
  // The 157 entries serve the values 0 to 156. One name too many does not compile, but one too few
  // leaves an empty name at the end without an error, so raise the size only together with a new
  // name.
  static constexpr std::array<std::string_view, 157> names{
      "None", "settings_name", "settings_vibration", "settings_music", "settings_sounds",
      "settings_languageButton", "goals_name", "goals_claimButton", "goals_taskTap", "goals_taskSpendGold",
      "goals_taskUpgrade", "goals_haveGolds", "goals_haveChicken", "goals_usePassiveBoost",
      "goals_useTapBoost", "goals_useEnergyBoost", "goals_useDiscoBoost", "booster_passiveBoost_name",
      "booster_passiveBoost_description", "booster_tapBoost_name", "booster_tapBoost_description",
      "booster_energyBoost_name", "booster_energyBoost_description", "booster_discoBoost_name",
      "booster_discoBoost_description", "map_chooseLocation", "map_nameHome", "map_nameGym",
      "map_nameForest", "map_nameMinecraft", "shop_name", "shop_piggyBank", "equipment_Upgrade1_name",
      "equipment_Upgrade2_name", "equipment_Upgrade3_name", "equipment_description_tap",
      "equipment_description_passive", "equipment_charisma", "equipment_humor", "equipment_int",
      "equipment_Home_home", "equipment_Home_tv", "equipment_Home_pc", "equipment_Home_camera",
      "equipment_Home_light", "equipment_Home_stand", "equipment_Home_glasses", "equipment_Home_watches",
      "equipment_Home_clothes", "equipment_Gym_shoes", "equipment_Gym_muscles", "equipment_Gym_outfit",
      "equipment_Gym_equip", "equipment_Gym_steroids", "equipment_Gym_decor", "equipment_Forest_weapon",
      "equipment_Forest_clothes", "equipment_Forest_face", "equipment_Forest_fire", "equipment_Forest_chair",
      "equipment_Forest_house", "equipment_Minecraft_tool", "equipment_Minecraft_armor",
      "equipment_Minecraft_helmet", "equipment_Minecraft_glade", "equipment_Minecraft_pig",
      "equipment_Minecraft_house", "popupAfk_description", "equipment_blockText", "equipment_needMoneyText",
      "reward_HC_AD_name", "reward_SC_AD_name", "reward_SC_Gift_name", "reward_HC_AD_description",
      "reward_SC_AD_description", "reward_SC_Gift_description", "reward_tapBoost_AD_description",
      "reward_passiveBoost_AD_description", "reward_discoBoos_AD_description", "equipment_upgradedText",
      "reward_passiveBoost_AD_name", "reward_tapBoost_AD_name", "reward_discoBoos_AD_name",
      "equipment_blockTextMaxLevel", "equipment_maxLevel", "equipment_mapBlock", "map_chooseLocation_button",
      "HCupgrade_1_1_descr", "HCupgrade_1_2_descr", "HCupgrade_1_3_descr", "HCupgrade_2_1_descr",
      "HCupgrade_2_2_descr", "HCupgrade_2_3_descr", "HCupgrade_3_1_descr", "HCupgrade_3_2_descr",
      "HCupgrade_3_3_descr", "HCupgrade_1_1_name", "HCupgrade_1_2_name", "HCupgrade_1_3_name",
      "HCupgrade_2_1_name", "HCupgrade_2_2_name", "HCupgrade_2_3_name", "HCupgrade_3_1_name",
      "HCupgrade_3_2_name", "HCupgrade_3_3_name", "dialogue_Tap", "incomeCounter_sec", "equipment_lvl",
      "dialogue_youtubeButton", "goals_spendChicken", "offlineReward_title", "offlineReward_description",
      "offlineReward_button", "youtube_title", "youtube_button", "rewardPopup_title", "rewardPopup_button",
      "push_title1", "push_title2", "push_title3", "push_description1", "push_description2",
      "push_description3", "energy_empty", "settings_reducedMotion", "settings_numbers",
      "loading_tagline", "loading_text", "map_title", "map_back", "equipment_buyMax",
      "settings_exportSave", "settings_importSave", "save_exported", "save_exportedToClipboard",
      "save_exportedToFile", "save_exportFailed", "save_imported", "save_notACode", "save_damaged",
      "save_otherVersion", "save_noCode", "save_unreadableFile", "save_backupFailed",
      "save_notSaving", "save_diskFull", "save_readOnly",
      "save_inUse", "save_backupRestored", "save_newGame",
      "settings_largerText", "ads_close", "ads_skip", "store_title",
      "store_simulated", "store_confirm", "store_cancel"};
};

// Stops the build when a member is added or removed ahead of push_description3 and the values
// behind it move.
static_assert(static_cast<int>(kestrune::LocalizationTextID::push_description3) == 122);
// Checks the same position in the string list, which catches a name left out or doubled before it.
// Two earlier names that change places keep this index, so their order has to be compared by eye.
static_assert(kestrune::hc_kestrune_core::EnumTraits<kestrune::LocalizationTextID>::names[122] == "push_description3");
