/*
 * Holds the level of each object kind in memory and writes the whole map after every change.
 * OnCreate loads, creates or repairs the map, and the level queries then read only the copy in
 * memory. A claimed level arrives by event and adds one, ForVideo adds five, and both go through
 * AddLevels.
 */
#include "game/upgrades/ObjectsSaves.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/core/SavedJson.h"
#include "game/economy/InstanceSlot.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune::upgrade_object {
namespace {

// The level the kind's own object saved ("<Kind>_level"); 0 when it has none.
int StoredObjectLevel(UpgradeObjectType type) {
  // A missing entry, one that is not text, unreadable text and a negative number all give 0. The
  // text pointer leads into entry, so entry has to stay alive while it is read.
  auto entry = engine::services().prefs().Get(hc_kestrune_core::EnumName(type) + "_level");
  const std::string* text = entry ? std::get_if<std::string>(&*entry) : nullptr;
  int level = 0;
  std::string why;
  if (!text || !hc_kestrune_core::saved_json::FromText(*text, level, why) || level < 0) return 0;
  return level;
}

void ReportUntracked(UpgradeObjectType type) {
  engine::log::Error("ObjectsSaves: no level is kept for " + hc_kestrune_core::EnumName(type));
}

}  // namespace

ObjectsSaves* ObjectsSaves::instance() { return SceneInstance<ObjectsSaves>::Get(); }

void ObjectsSaves::OnCreate() {
  SceneInstance<ObjectsSaves>::Set(this);
  _levelsSaves.emplace("_levels", nullptr);
  _isDictionaryCreated.emplace("_dictionarySaved", false);
  // The flag tells a first run from a lost map: unset, every kind starts at 0; set, a missing map
  // is rebuilt from the level keys.
  if (!_isDictionaryCreated->Value()) {
    _levels = ObjectLevels::FirstRun();
    _isDictionaryCreated->SetValue(true);
    SaveDictionary();
    return;
  }
  if (const auto& loaded = _levelsSaves->Value()) _levels = *loaded;
  // A damaged or shortened map still tracks every kind: each missing one takes the level its own
  // object keeps, which survives the map's damage.
  int rebuilt = 0;
  for (UpgradeObjectType type : ObjectLevels::FirstRunKinds()) {
    if (_levels.Find(type)) continue;
    _levels.Set(type, StoredObjectLevel(type));
    ++rebuilt;
  }
  // The stored value still shows whether a map was loaded, so this test has to come before
  // SaveDictionary replaces it.
  if (rebuilt > 0 && _levelsSaves->Value()) {
    engine::log::Warning("ObjectsSaves: " + std::to_string(rebuilt) + " kinds were missing from \"_levels\"; rebuilt from their level keys");
  } else if (rebuilt > 0) {
    engine::log::Warning("ObjectsSaves: \"_levels\" was unreadable; rebuilt from every kind's level key");
  }
  if (rebuilt > 0) SaveDictionary();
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
  // Whole division: at 5 levels a stage, level 14 is stage 2. A step of 0 or less gives stage 0
  // instead of a division by zero.
  return _levelsToUpdateVisual > 0 ? ReturnLvl(type) / _levelsToUpdateVisual : 0;
}

void ObjectsSaves::SaveObjectLevel(UpgradeObjectType type) { AddLevels(type, 1); }

// At the default step this is one visual stage: level 7 (stage 1) becomes 12 (stage 2). The 5 does
// not follow a changed _levelsToUpdateVisual.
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

// Stores a copy, so later changes to _levels reach the saved value only through another call.
void ObjectsSaves::SaveDictionary() { _levelsSaves->SetValue(std::make_shared<ObjectLevels>(_levels)); }

}  // namespace kestrune::upgrade_object
