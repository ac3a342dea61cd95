#include "game/upgrades/ObjectsSaves.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/InstanceSlot.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune::upgrade_object {
namespace {

void ReportUntracked(UpgradeObjectType type) {
  engine::log::Error("ObjectsSaves: no level is kept for " + hc_kestrune_core::EnumName(type));
}

}  // namespace

ObjectsSaves* ObjectsSaves::instance() { return hc_kestrune_core::InstanceSlot<ObjectsSaves>::Get(); }

void ObjectsSaves::OnCreate() {
  hc_kestrune_core::InstanceSlot<ObjectsSaves>::Set(this);
  _levelsSaves.emplace("_levels", nullptr);
  _isDictionaryCreated.emplace("_dictionarySaved", false);
  if (!_isDictionaryCreated->Value()) {
    _levels = ObjectLevels::FirstRun();
    _isDictionaryCreated->SetValue(true);
    SaveDictionary();
    return;
  }
  if (const auto& loaded = _levelsSaves->Value()) _levels = *loaded;
  // A damaged or shortened save still tracks every kind; the missing ones start again from 0.
  for (UpgradeObjectType type : ObjectLevels::FirstRunKinds()) {
    if (!_levels.Find(type)) _levels.Set(type, 0);
  }
}

void ObjectsSaves::OnEnable() {
  connections_ += UpgradeController::OnLevelClaimed.Connect([this](UpgradeObjectType type) { SaveObjectLevel(type); });
}

void ObjectsSaves::OnDisable() { connections_.Clear(); }

int ObjectsSaves::ReturnLvl(UpgradeObjectType type) const {
  if (const int* level = _levels.Find(type)) return *level;
  ReportUntracked(type);
  return 0;
}

int ObjectsSaves::ReturnVisualLvl(UpgradeObjectType type) const {
  return _levelsToUpdateVisual > 0 ? ReturnLvl(type) / _levelsToUpdateVisual : 0;
}

void ObjectsSaves::SaveObjectLevel(UpgradeObjectType type) { AddLevels(type, 1); }

void ObjectsSaves::ForVideo(UpgradeObjectType type) { AddLevels(type, 5); }

void ObjectsSaves::AddLevels(UpgradeObjectType type, int amount) {
  int* level = _levels.Find(type);
  if (!level) {
    ReportUntracked(type);
    return;
  }
  *level += amount;
  SaveDictionary();
}

void ObjectsSaves::SaveDictionary() { _levelsSaves->SetValue(std::make_shared<ObjectLevels>(_levels)); }

}  // namespace kestrune::upgrade_object
