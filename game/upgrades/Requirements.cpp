/*
 * Shows which levels of other objects a panel entry still waits for, and counts the entries that
 * can be bought. A block creates its markers from a template, and a marker watches claimed levels
 * until its own is reached. It then reports to its block and destroys itself; the block raises its
 * completion event once its list is empty. The badge works apart from them, recounting its entries
 * when the coins change.
 */
#include "game/upgrades/Requirements.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune {

void RequirementBlock::SetRequirement(UpgradeObjectType objectType, UpgradeObjectType requiredType, int lvl) {
  _type = objectType;
  engine::GameObject* copy = world().Instantiate(requirement, &gameObject());
  auto* marker = copy ? copy->GetComponent<upgrade_object::Requirement>() : nullptr;
  if (!marker) {
    engine::log::Error("RequirementBlock: no marker template at \"" + requirement + "\"");
    if (copy) world().Destroy(copy);
    return;
  }
  // AssignButton picks the popup from the kind stored here, so Init has to run before the marker's
  // Start.
  marker->Init(requiredType, lvl);
  _requirements.emplace_back(marker);
  engine::log::Info("Requirement set");
}

void RequirementBlock::RemoveRequirement(upgrade_object::Requirement* requirement) {
  // Handles whose marker is already gone are dropped in the same pass; otherwise a dead one would
  // keep the list from becoming empty and hold back the completion event.
  std::erase_if(_requirements, [requirement](const engine::Handle<upgrade_object::Requirement>& h) {
    return !h || h.get() == requirement;
  });
  if (!_requirements.empty()) return;
  engine::log::Info("Event send");
  OnRequirementComplete.Raise(_type);
}

void UpgradeAvailable::OnCreate() {
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  _textAmount = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  _animation = gameObject().GetComponent<engine::Animation>();
}

void UpgradeAvailable::OnEnable() {
  connections_ += Counter::OnCoinsAmountChanged.Connect([this](double amount) { CheckForAvailable(amount); });
}

void UpgradeAvailable::OnDisable() { connections_.Clear(); }

void UpgradeAvailable::Start() { CheckForAvailable(0.0f); }

// Recounts from the entries instead of using the amount, which is why Start can pass 0. The
// animations play only when the count moves between zero and more than zero, as _isOpened
// remembers; the number is rewritten even when the badge is already open.
void UpgradeAvailable::CheckForAvailable(double) {
  int count = 0;
  for (const auto& entry : upgrades) {
    if (entry && entry->isAvailableToBuy()) ++count;
  }
  if (count > 0) {
    if (!_isOpened) {
      if (_animation) _animation->Play("Appear");
      _isOpened = true;
    }
    if (_textAmount) _textAmount->text = std::to_string(count);
    return;
  }
  if (_isOpened) {
    if (_animation) _animation->Play("Dissappear");
    _isOpened = false;
  }
}

}  // namespace kestrune

namespace kestrune::upgrade_object {

void Requirement::OnCreate() {
  engine::GameObject* parent = gameObject().parent();
  _requirementBlock = parent ? parent->GetComponentInParent<RequirementBlock>() : nullptr;
  _button = gameObject().GetComponent<engine::ui::Button>();
}

void Requirement::OnEnable() {
  connections_ += UpgradeController::OnLevelClaimed.Connect([this](UpgradeObjectType type) { Check(type); });
}

void Requirement::OnDisable() { connections_.Clear(); }

void Requirement::Start() { AssignButton(); }

void Requirement::Init(UpgradeObjectType type, int level) {
  _type = type;
  _level = level;
  if (icon && icons) icon->sprite = icons->ReturnIcon(type);
  // Levels count from 0 but are shown from 1: level 4 reads "Lvl.5".
  if (levelText) levelText->text = "Lvl." + std::to_string(level + 1);
}

void Requirement::AssignButton() {
  if (!_button) return;
  using T = UpgradeObjectType;
  switch (_type) {
    case T::Camera:
    case T::Light:
    case T::Stand: _popupShowType = PopupTypes::CameraPopup; break;
    case T::Home:
    case T::TV:
    case T::Computer: _popupShowType = PopupTypes::HomePopup; break;
    case T::Charisma:
    case T::Humor:
    case T::Intelligence:
    case T::ClothesHouse:
    case T::Watches:
    case T::Glasses: _popupShowType = PopupTypes::ClothesPopup; break;
    // Other kinds keep the HomePopup that the field starts with.
    default: break;
  }
  click_ = _button->onClick.Connect([this] { PressButton(); });
}

void Requirement::PressButton() {
  OnShowPopup.Raise(_popupShowType);
  OnRequirementShow.Raise(_type);
}

void Requirement::Check(UpgradeObjectType type) {
  // The marker stays connected after it is done, so without _removed a second claim in the same
  // frame would report to the block again and could raise its completion event twice.
  if (_removed || type != _type) return;
  ObjectsSaves* saves = ObjectsSaves::instance();
  if (!saves || saves->ReturnLvl(type) < _level) return;
  // The marker stays until the end of the frame; a Max purchase claims more levels before then.
  _removed = true;
  if (_requirementBlock) _requirementBlock->RemoveRequirement(this);
  world().Destroy(&gameObject());
}

}  // namespace kestrune::upgrade_object
