/*
 * Shows the stage picture of an upgradable object and animates the change from one to the next. A
 * start event from the upgrade queue makes the current picture play its leaving routine, whose
 * last step calls back into the object to hide it, read and save the new stage, and activate that
 * picture. The new picture plays its arrival when it starts. Both routines write fade values into
 * per-sprite material copies, and ShowFades turns these into sprite colours.
 */
#include "game/upgrades/StagePictures.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeQueue.h"
#include "services/skeleton/Material.h"

namespace kestrune::upgrade_object {

void UpgradingObject::OnCreate() {
  // The order of the children is the order of the stages: child 0 is the picture of visual level
  // 0, so reordering them changes what a saved level shows.
  for (const auto& child : gameObject().children()) _lvlImages.emplace_back(child.get());
  _levelSave.emplace(hc_kestrune_core::EnumName(type) + "_saveObjectLevel", 0);
}

void UpgradingObject::OnEnable() {
  connections_ += UpgradeController::OnUpgradeComplete.Connect([this](UpgradeObjectType t) { CheckForUpgrade(t); });
  connections_ += UpgradeQueueController::OnUpgradeStarted.Connect([this](UpgradeObjectType t) { Upgrade(t); });
}

void UpgradingObject::OnDisable() { connections_.Clear(); }

void UpgradingObject::Start() {
  _currentLvl = _levelSave->Value();
  if (_currentLvl >= 0 && _currentLvl < static_cast<int>(_lvlImages.size()) && _lvlImages[_currentLvl]) {
    _lvlImages[_currentLvl]->SetActive(true);
  }
}

void UpgradingObject::CheckForUpgrade(UpgradeObjectType completed) {
  if (completed == type) OnLevelUpgraded.Raise(type);
}

void UpgradingObject::Upgrade(UpgradeObjectType started) {
  if (started == type) UpgradeLevel();
}

void UpgradingObject::UpgradeLevel() {
  // The range check comes first because the level is used as an index. The switch itself does not
  // happen here but at the end of the effect's routine.
  if (_currentLvl < 0 || _currentLvl >= static_cast<int>(_lvlImages.size()) || !_lvlImages[_currentLvl]) return;
  if (auto* effect = _lvlImages[_currentLvl]->GetComponent<UpgradeEffect>()) effect->Distraction();
}

void UpgradingObject::SwitchImages() {
  const int count = static_cast<int>(_lvlImages.size());
  if (_currentLvl >= count) {
    for (const auto& image : _lvlImages) {
      if (image) image->SetActive(false);
    }
    return;
  }
  // _currentLvl still names the outgoing picture here, so it has to be hidden before the level is
  // overwritten below.
  if (_currentLvl >= 0 && _lvlImages[_currentLvl]) _lvlImages[_currentLvl]->SetActive(false);
  ObjectsSaves* saves = ObjectsSaves::instance();
  // Without a saves instance the level stays as it was, and the same picture is shown again.
  _currentLvl = saves ? saves->ReturnVisualLvl(type) : _currentLvl;
  _levelSave->SetValue(_currentLvl);
  if (_currentLvl >= 0 && _currentLvl < count && _lvlImages[_currentLvl]) _lvlImages[_currentLvl]->SetActive(true);
}

}  // namespace kestrune::upgrade_object

namespace kestrune {

void UpgradeEffect::OnCreate() {
  if (engine::GameObject* parent = gameObject().parent()) {
    _upgradingObject = parent->GetComponentInParent<upgrade_object::UpgradingObject>();
  }
  for (auto* sprite : gameObject().GetComponentsInChildren<engine::ui::SpriteRenderer>(true)) {
    spriteRenderers.emplace_back(sprite);
    // Kept at the same index as its renderer; ShowFades and OnDisable rely on the two lists
    // matching.
    baseColors_.push_back(sprite->color);
  }
  _hologramFade = skeleton::Material::PropertyToID("_HologramFade");
  _innerOutlineFade = skeleton::Material::PropertyToID("_InnerOutlineFade");
  _rainbowFade = skeleton::Material::PropertyToID("_RainbowFade");
  _fullDistortionFade = skeleton::Material::PropertyToID("_FullDistortionFade");
}

void UpgradeEffect::Start() { Appear(); }

// A hidden picture keeps no half-played fade: shown again, it looks as it was made.
void UpgradeEffect::OnDisable() {
  for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
    if (spriteRenderers[i]) spriteRenderers[i]->color = baseColors_[i];
  }
}

void UpgradeEffect::Appear() {
  // An earlier transition is stopped first, since two routines at once would both replace and
  // write the same materials.
  StopRoutine(transition_);
  transition_ = StartRoutine(AppearRoutine());
}

void UpgradeEffect::Distraction() {
  StopRoutine(transition_);
  transition_ = StartRoutine(DistractionRoutine());
}

// Copies the material for each sprite, so the fades never change the shared original. Null
// renderers get a copy too, which keeps the indices aligned, and a null material is replaced by a
// plain "Sprite" one.
void UpgradeEffect::Give(const std::shared_ptr<const skeleton::Material>& material) {
  materials.clear();
  for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
    materials.push_back(material ? std::make_shared<skeleton::Material>(*material)
                                 : std::make_shared<skeleton::Material>("Sprite"));
  }
}

void UpgradeEffect::SetAll(int property, float value) {
  for (const auto& material : materials) material->SetFloat(property, value);
}

void UpgradeEffect::ShowFades() {
  constexpr engine::Color kHologram{0.45f, 0.95f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < spriteRenderers.size() && i < materials.size(); ++i) {
    if (!spriteRenderers[i]) continue;
    const skeleton::Material& m = *materials[i];
    // A full hologram fade moves the colour only 65% of the way to the tint, so the sprite's own
    // colour still shows; a fade of 0.5 gives 0.325.
    float glow = std::clamp(m.GetFloat(_hologramFade), 0.0f, 1.0f) * 0.65f;
    // A material without the distortion value counts as fully shown; reading it as 0 would make
    // the sprite invisible.
    float shown = m.HasFloat(_fullDistortionFade) ? std::clamp(m.GetFloat(_fullDistortionFade), 0.0f, 1.0f) : 1.0f;
    engine::Color color = engine::Color::Lerp(baseColors_[i], kHologram, glow);
    // Lerp blends alpha as well, so it is set again from the base: a base alpha of 0.5 at half
    // dissolve gives 0.25.
    color.a = baseColors_[i].a * shown;
    spriteRenderers[i]->color = color;
  }
}

engine::Routine UpgradeEffect::AppearRoutine() {
  Give(_upgradingObject ? _upgradingObject->HologramMat() : nullptr);
  SetAll(_innerOutlineFade, 1.0f);
  SetAll(_rainbowFade, 0.4f);
  SetAll(_hologramFade, 1.0f);
  float t = 0.0f;
  while (t < 1.0f) {
    // A rate of 3 per second makes this phase last about a third of a second; a frame of 0.05 s
    // adds 0.15.
    t += 3.0f * time().deltaTime;
    SetAll(_fullDistortionFade, std::clamp(t, 0.0f, 1.0f));
    ShowFades();
    co_await engine::NextFrame{};
  }
  t = 1.0f;
  while (t > 0.0f) {
    t -= 3.0f * time().deltaTime;
    float fade = std::clamp(t, 0.0f, 1.0f);
    SetAll(_hologramFade, fade);
    SetAll(_innerOutlineFade, 0.4f * fade);
    ShowFades();
    co_await engine::NextFrame{};
  }
  // Swapping the material does not recolour the sprites by itself, so ShowFades must follow.
  Give(_upgradingObject ? _upgradingObject->SimpleMat() : nullptr);
  ShowFades();
}

engine::Routine UpgradeEffect::DistractionRoutine() {
  Give(_upgradingObject ? _upgradingObject->HologramMat() : nullptr);
  float t = 0.0f;
  while (t < 1.0f) {
    // Each of the two phases takes about a fifth of a second: the glow rises first, then the
    // picture dissolves.
    t += 5.0f * time().deltaTime;
    float fade = std::clamp(t, 0.0f, 1.0f);
    SetAll(_hologramFade, fade);
    SetAll(_innerOutlineFade, 0.4f * fade);
    ShowFades();
    co_await engine::NextFrame{};
  }
  t = 1.0f;
  while (t > 0.0f) {
    t -= 5.0f * time().deltaTime;
    SetAll(_fullDistortionFade, std::clamp(t, 0.0f, 1.0f));
    ShowFades();
    co_await engine::NextFrame{};
  }
  // This comes last because it hides the picture this routine belongs to; it also brings in the
  // next one, so leaving it out would leave the object faded away.
  if (_upgradingObject) _upgradingObject->SwitchImages();
}

}  // namespace kestrune
