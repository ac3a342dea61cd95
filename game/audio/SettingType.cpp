/*
 * Builds a switch's saved key and default from its type alone, so the stored state can be read
 * without the switch object existing.
 */
#include "game/audio/SettingType.h"

#include "game/core/SavableValue.h"

namespace kestrune {

std::string SettingKey(SettingType type) { return hc_kestrune_core::EnumName(type) + "_setting"; }

bool SettingDefault(SettingType type) { return type != SettingType::ReducedMotion && type != SettingType::LargerText; }

bool SavedSettingIsOn(SettingType type) {
  return hc_kestrune_core::SavableValue<bool>(SettingKey(type), SettingDefault(type)).Value();
}

}  // namespace kestrune
