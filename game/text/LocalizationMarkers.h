#pragma once
#include <array>

#include "game/text/LocalizationTextID.h"

namespace kestrune {

// Texts the game shows with a number put in (LocaliztedText::ChangeValue): each holds one "@".
inline constexpr std::array kTextsWithNumber{
    LocalizationTextID::booster_passiveBoost_description,   // booster popup: running time
    LocalizationTextID::booster_tapBoost_description,       // booster popup: running time
    LocalizationTextID::booster_energyBoost_description,    // booster popup: running time
    LocalizationTextID::booster_discoBoost_description,     // booster and reward popups: running time
    LocalizationTextID::reward_passiveBoost_AD_description, // reward popup: minutes
    LocalizationTextID::reward_tapBoost_AD_description,     // reward popup: minutes
    LocalizationTextID::equipment_description_tap,          // upgrade panel: tap income
    LocalizationTextID::equipment_description_passive,      // upgrade panel: passive income
    LocalizationTextID::offlineReward_description,          // subscribers popup: the goal
    LocalizationTextID::save_notSaving,                     // save line: why
    LocalizationTextID::save_backupRestored,                // save line: when the backup was taken
};

// Texts shown with another text put in front (LocaliztedText::SetReplacement): each starts with "#".
inline constexpr std::array kTextsWithPrefix{
    LocalizationTextID::equipment_upgradedText,  // the upgraded object's name
};

}  // namespace kestrune
