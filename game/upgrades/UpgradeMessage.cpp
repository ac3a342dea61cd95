/*
 * Turns each completed upgrade into a short on-screen message. While enabled it listens to
 * UpgradeController::OnUpgradeComplete, looks up the object's title text, puts it into the message
 * and plays the show animation.
 */
#include "game/upgrades/UpgradeMessage.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune {

void UpgradeMessage::OnCreate() {
  _animation = gameObject().GetComponent<engine::Animation>();
  _text = gameObject().GetComponentInChildren<LocaliztedText>(true);
}

void UpgradeMessage::OnEnable() {
  complete_ = upgrade_object::UpgradeController::OnUpgradeComplete.Connect(
      [this](UpgradeObjectType type) { ShowMessage(type); });
}

void UpgradeMessage::OnDisable() { complete_.Disconnect(); }

void UpgradeMessage::ShowMessage(UpgradeObjectType type) {
  std::optional<LocalizationTextID> name = TitleTextOf(type);
  // An unknown value ends here, so ID, the text and the animation stay as they were.
  if (!name) {
    flow_detail::ReportArgumentOutOfRange("type", static_cast<long long>(type));
    return;
  }
  // ID keeps its old value for these two, yet the message still plays with it.
  if (type != UpgradeObjectType::None && type != UpgradeObjectType::Environment) ID = *name;
  if (_text) _text->SetReplacement(LocalizationTextID::equipment_upgradedText, ID);
  if (_animation) _animation->Play("ShowUpgrade");
}

}  // namespace kestrune
