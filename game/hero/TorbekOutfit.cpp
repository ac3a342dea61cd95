/*
 * Turns saved outfit levels into a combined skin and animates the change to a new one.
 * CheckForUpgrade raises a level at once and collects the affected materials, but the hero keeps
 * his old look until ChangeSkin runs. That plays two routines in turn: the first raises the glow,
 * dissolves the materials and calls SetSkin, and the second brings them back and fades the glow.
 * _materialsEffected links the two stages and is emptied only when the second routine ends.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/hero/Torbek.h"
#include "services/skeleton/SkeletonAnimation.h"

namespace kestrune {
namespace {

// Adds names[index] from the skeleton data to the skin. Levels beyond the designer's list keep the
// last outfit of the list, and a name the data lacks is left out, so a short list or a typo costs a
// piece of clothing, not the whole look.
void AddOutfit(skeleton::Skin& skin, const skeleton::SkeletonData& data, const std::vector<std::string>& names, int index,
               const char* field) {
  // Both tests guard the code below: a negative index would become a huge one in the cast, and an
  // empty list has no last outfit to fall back on.
  if (names.empty() || index < 0) {
    engine::log::Warning(std::string("Torbek: no ") + field + " skin for level " + std::to_string(index));
    return;
  }
  std::size_t at = static_cast<std::size_t>(index);
  if (at >= names.size()) {
    engine::log::Warning(std::string("Torbek: ") + field + " has no skin for level " + std::to_string(index) +
                         "; the last one is worn");
    // With three names, level 5 becomes index 2.
    at = names.size() - 1;
  }
  if (const skeleton::Skin* found = data.FindSkin(names[at])) {
    skin.AddSkin(*found);
  } else {
    engine::log::Warning("Torbek: the skeleton has no skin '" + names[at] + "'");
  }
}

}  // namespace

// Builds the whole look anew from the current levels, so it can be called at any time after
// OnCreate and does not depend on what he wore before.
void Torbek::SetSkin() {
  if (!skeletonAnimation) return;
  skeleton::Skeleton& skeleton = skeletonAnimation->skeleton();
  const skeleton::SkeletonData& data = skeleton.data();
  skeleton::Skin combined("torbek");
  int clothesLevel = _clothesLvl->Value();
  switch (torbekLocation) {
    case TorbekLocation::House:
      AddOutfit(combined, data, clothes, clothesLevel, "clothes");
      // Level 0 means no glasses, so level 1 wears glasses[0]. Clothes have no such bare level:
      // level 0 already wears clothes[0]. The other pieces follow one of these two patterns, and
      // weapon differs by location.
      if (_glassesLvl->Value() > 0) AddOutfit(combined, data, glasses, _glassesLvl->Value() - 1, "glasses");
      if (_watchesLvl->Value() > 0) AddOutfit(combined, data, watches, _watchesLvl->Value() - 1, "watches");
      break;
    case TorbekLocation::Forest:
      AddOutfit(combined, data, clothes, clothesLevel, "clothes");
      AddOutfit(combined, data, weapon, _weaponLvl->Value(), "weapon");
      // Face and hat share one level, so both lists are read at the same index.
      AddOutfit(combined, data, faces, _faceAndHatLvl->Value(), "faces");
      AddOutfit(combined, data, hats, _faceAndHatLvl->Value(), "hats");
      break;
    case TorbekLocation::Gym:
      AddOutfit(combined, data, clothes, clothesLevel, "clothes");
      AddOutfit(combined, data, stuff, _stuffLvl->Value(), "stuff");
      if (_shoesLvl->Value() > 0) AddOutfit(combined, data, shoes, _shoesLvl->Value() - 1, "shoes");
      break;
    case TorbekLocation::Minecraft:
      AddOutfit(combined, data, clothes, clothesLevel, "clothes");
      AddOutfit(combined, data, helmets, _helmetLvl->Value(), "helmets");
      if (_weaponLvl->Value() > 0) AddOutfit(combined, data, weapon, _weaponLvl->Value() - 1, "weapon");
      break;
    default:
      flow_detail::ReportArgumentOutOfRange("torbekLocation", static_cast<long long>(torbekLocation));
      // Leaves before the skin is set, so he keeps the one he has.
      return;
  }
  skeleton.SetSkin(std::move(combined));
  skeleton.SetSlotsToSetupPose();
  // An update of zero seconds runs the skeleton's update without moving the animation forward.
  skeletonAnimation->Update(0.0f);
}

// Maps an upgrade to the level it raises and the material group that will glow for it. The groups
// have no fixed meaning: upgradeObject_01 stands for watches, face and hat, shoes or helmet,
// depending on the upgrade.
void Torbek::CheckForUpgrade(UpgradeObjectType type) {
  Level* level = nullptr;
  const Materials* materials = nullptr;
  switch (type) {
    case UpgradeObjectType::ClothesHouse:
    case UpgradeObjectType::ClothesForest:
    case UpgradeObjectType::ClothesGym:
    case UpgradeObjectType::MinecraftClothes: level = &_clothesLvl, materials = &skin; break;
    case UpgradeObjectType::Watches: level = &_watchesLvl, materials = &upgradeObject_01; break;
    case UpgradeObjectType::Glasses: level = &_glassesLvl, materials = &upgradeObject_02; break;
    case UpgradeObjectType::Weapon:
    // Both weapon upgrades can share one field because its save key ends in the location name.
    case UpgradeObjectType::MinecraftWeapon: level = &_weaponLvl, materials = &upgradeObject_02; break;
    case UpgradeObjectType::FaceAndHat: level = &_faceAndHatLvl, materials = &upgradeObject_01; break;
    case UpgradeObjectType::ShoeGym: level = &_shoesLvl, materials = &upgradeObject_01; break;
    case UpgradeObjectType::StuffGym: level = &_stuffLvl, materials = &upgradeObject_02; break;
    case UpgradeObjectType::MinecraftHelmet: level = &_helmetLvl, materials = &upgradeObject_01; break;
    // Upgrades that are not part of the outfit, such as Camera, raise nothing and do not reach the
    // event.
    default: return;
  }
  (*level)->SetValue((*level)->Value() + 1);
  // Added to what already waits, so clothes and watches bought before one ChangeSkin glow
  // together. A group listed twice merely gets the same values twice.
  _materialsEffected.insert(_materialsEffected.end(), materials->begin(), materials->end());
  OnTorbekUpgraded.Raise();
}

void Torbek::ChangeSkin() {
  // A change asked for while one shows starts over with every piece still waiting; two changes at
  // once would fight over the materials and could leave the glow on.
  if (_skinChange) StopRoutine(_skinChange);
  _skinChange = StartRoutine(ChangeSkinRoutine());
}

void Torbek::SetOnEffected(int property, float value) {
  for (const auto& material : _materialsEffected) {
    if (material) material->SetFloat(property, value);
  }
}

// Sets the three glow values from one strength between 0 and 1. The outline runs at 0.4 of it, so
// 0.5 gives 0.2.
void Torbek::Effect(float x) {
  SetOnEffected(_rainbowFade, x);
  SetOnEffected(_hologramFade, x);
  SetOnEffected(_innerOutlineFade, 0.4f * x);
}

engine::Routine Torbek::ChangeSkinRoutine() {
  float t = 0.0f;
  while (t < 1.0f) {
    // At 4 per second the glow takes a quarter of a second. Frames of 0.1 s give 0.4, 0.8 and 1.2,
    // and the clamp makes the last exactly 1.
    t += 4.0f * time().deltaTime;
    Effect(std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  t = 1.0f;
  while (t > 0.0f) {
    t -= 4.0f * time().deltaTime;
    // Falls from 1 to 0, which dissolves the materials.
    SetOnEffected(_fullDistortionFade, std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // The skin is swapped while the distortion value is at 0, between dissolving and returning, so
  // the exchange itself is hidden.
  SetSkin();
  // Storing the new id lets ChangeSkin stop the second half as well as the first.
  _skinChange = StartRoutine(ShowNewSkinRoutine());
}

engine::Routine Torbek::ShowNewSkinRoutine() {
  SetOnEffected(_innerOutlineFade, 1.0f);
  SetOnEffected(_rainbowFade, 0.4f);
  SetOnEffected(_hologramFade, 1.0f);
  float t = 0.0f;
  while (t < 1.0f) {
    // Slower than the other steps, at a third of a second. With the three quarter-second steps the
    // whole change lasts about 1.08 seconds, plus frame rounding.
    t += 3.0f * time().deltaTime;
    SetOnEffected(_fullDistortionFade, std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  t = 1.0f;
  while (t > 0.0f) {
    t -= 4.0f * time().deltaTime;
    // The clamp makes the last write exactly 0, so no trace of glow stays on the materials.
    Effect(std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // Emptied only here, so a change stopped earlier keeps its materials for the next run.
  _materialsEffected = Materials{};
}

}  // namespace kestrune
