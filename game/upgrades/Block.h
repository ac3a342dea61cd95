#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Event.h"
#include "engine/ui/Forward.h"

namespace engine {
class Animation;
}

namespace kestrune::upgrade_object {
class UpgradeController;
}

namespace kestrune {

// The lock cover of a panel entry. Its animation player holds "Locked" and "Unlocked"; each plays
// only on a change.
class Block : public engine::Component {
 public:
  void Lock();
  void Unlock();
  bool isLocked() const { return _isLocked; }

  void OnCreate() override;

 private:
  engine::Handle<engine::Animation> _animation;
  bool _isLocked = false;
};

// On a button's object: a touch on the button while it cannot be pressed gets a reaction.
class DisabledPressHandler : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnDisabledPress() = 0;
  engine::Handle<engine::ui::Button> _button;

 private:
  engine::ScopedConnection press_;
};

// A touch on the disabled button plays the block sound.
class BlockButton : public DisabledPressHandler {
 protected:
  void OnDisabledPress() override;
};

// A touch on an entry's disabled buy button tells the player why, through a flying message.
class BuyButton : public DisabledPressHandler {
 public:
  bool isHardValue = false;
  engine::Handle<upgrade_object::UpgradeController> upgradeController;

 protected:
  void OnDisabledPress() override;
};

}  // namespace kestrune
