/*
 * Decides whether the next price level is held back until the required object kind has reached a
 * level, and keeps those gates in the save. SetRequirements fills the gate map,
 * IsLevelHaveRequirement answers questions about it, CheckForRequirement closes a gate once and
 * raises _isRequirementsSet, and CompleteRequirement opens it again. Gate keys carry the price
 * level plus one, so a gate for level 10 is tested at price level 9.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/upgrades/Block.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/Requirements.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune::upgrade_object {
namespace {

int RequiredKindLevel(const ObjectUpgradeInfoSO& info) {
  ObjectsSaves* saves = ObjectsSaves::instance();
  return saves ? saves->ReturnLvl(info.Requirement) : 0;
}

}  // namespace

// The prefix ends up in the saved map; with another form, saved gates would no longer be found and
// would count as open.
std::string UpgradeController::LevelBlocked() const {
  return "LevelBlocked_" + hc_kestrune_core::EnumName(type) + "_";
}

void UpgradeController::SaveGates() {
  // Stores a copy, so each later change of the map needs its own SaveGates call.
  _lvlRequirementsSaves->SetValue(std::make_shared<Gates>(_lvlsNeedRequirements));
}

void UpgradeController::SetRequirements() {
  // A saved map replaces the table's gates as a whole, completed flags included.
  if (const auto& saved = _lvlRequirementsSaves->Value()) {
    _lvlsNeedRequirements = *saved;
    return;
  }
  if (!objectInfo) return;
  for (std::size_t i = 0; i < objectInfo->RequirementsInfo.size(); ++i) {
    std::string key = LevelBlocked() + std::to_string(objectInfo->RequirementsInfo[i].ObjectLevel);
    if (!_lvlsNeedRequirements.emplace(key, std::make_pair(static_cast<int>(i), false)).second) {
      engine::log::Error("UpgradeController: two gates for " + key + "; the first one holds");
      continue;
    }
    SaveGates();
  }
}

bool UpgradeController::IsLevelHaveRequirement(int level) const {
  auto it = _lvlsNeedRequirements.find(LevelBlocked() + std::to_string(level + 1));
  // No gate, a completed one or no objectInfo all count as open.
  if (it == _lvlsNeedRequirements.end() || it->second.second || !objectInfo) return true;
  const int have = RequiredKindLevel(*objectInfo);
  for (const ObjectLevelInfo& record : objectInfo->RequirementsInfo) {
    if (record.ObjectLevel != level + 1) continue;
    for (const Requirements& condition : record.Requirements) {
      if (have < condition.RequiredObjectLvl) return false;
    }
  }
  return true;
}

void UpgradeController::CheckForRequirement() {
  if (IsLevelHaveRequirement(_priceLevel)) return;
  auto it = _lvlsNeedRequirements.find(LevelBlocked() + std::to_string(_priceLevel + 1));
  // With the flag already set the sound and the lock are not repeated on each coin change.
  if (it == _lvlsNeedRequirements.end() || _isRequirementsSet) return;
  // The index may come from an earlier save, so it may not fit the present table.
  const int index = it->second.first;
  if (index < 0 || index >= static_cast<int>(objectInfo->RequirementsInfo.size())) return;
  const int have = RequiredKindLevel(*objectInfo);
  for (const Requirements& condition : objectInfo->RequirementsInfo[index].Requirements) {
    if (have >= condition.RequiredObjectLvl) return;
    if (_requirementsBlock) _requirementsBlock->SetRequirement(type, objectInfo->Requirement, condition.RequiredObjectLvl);
    if (textBlock) textBlock->SetActive(false);
    engine::log::Info("Spawn");
  }
  if (_block) _block->Lock();
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::BlockSound);
  SetInteractable(false);
  _state = upgrade_object::State::RequirementBlock;
  _isRequirementsSet = true;
}

void UpgradeController::CompleteRequirement(UpgradeObjectType blockedType) {
  if (blockedType != type) return;
  // The gate that blocked is the one of the next price level; for an object that does not reset
  // that is also its next level.
  _lvlsNeedRequirements[LevelBlocked() + std::to_string(_priceLevel + 1)] = {_level + 1, true};
  SaveGates();
  // The button is left alone; the next CanBuy decides it.
  if (_block) _block->Unlock();
  _isRequirementsSet = false;
  _state = upgrade_object::State::NotEnoughMoney;
  if (textBlock) textBlock->SetActive(true);
}

}  // namespace kestrune::upgrade_object
