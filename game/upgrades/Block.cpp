/*
 * Plays the lock and unlock animations of a block and answers presses on disabled buttons.
 * DisabledPressHandler connects to the button while enabled and passes each such press to
 * OnDisabledPress, where BlockButton plays a sound and BuyButton spawns a flying value.
 */
#include "game/upgrades/Block.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/economy/FlyingValue.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune {

void Block::OnCreate() { _animation = gameObject().GetComponent<engine::Animation>(); }

void Block::Lock() {
  // Locking twice does not replay the animation. The flag changes even without an animation
  // component.
  if (_isLocked) return;
  if (_animation) _animation->Play("Locked");
  _isLocked = true;
}

void Block::Unlock() {
  if (!_isLocked) return;
  if (_animation) _animation->Play("Unlocked");
  _isLocked = false;
}

void DisabledPressHandler::OnEnable() {
  // A button that is already set is kept; otherwise the one on the same object is used.
  if (!_button) _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button) press_ = _button->onDisabledPointerDown.Connect([this] { OnDisabledPress(); });
}

void DisabledPressHandler::OnDisable() { press_.Disconnect(); }

void BlockButton::OnDisabledPress() {
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::BlockSound);
}

void BuyButton::OnDisabledPress() {
  ValueParticleSpawner* spawner = ValueParticleSpawner::instance();
  if (!spawner || !upgradeController) return;
  spawner->Spawn(isHardValue, upgradeController->State(), 0.0f);
}

}  // namespace kestrune
