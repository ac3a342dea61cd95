#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/text/LocalizationTextID.h"
#include "game/upgrades/UpgradeObjectType.h"

namespace engine {
class Animation;
}

namespace kestrune {

class LocaliztedText;

// "<object> upgraded!" when an object completes a stage; its animation player holds "ShowUpgrade".
class UpgradeMessage : public engine::Component {
 public:
  // The name of the last upgraded object.
  LocalizationTextID ID = LocalizationTextID::None;

  // `None` and `Environment` keep the last name; a value outside the enumeration is reported and
  // shows nothing.
  void ShowMessage(UpgradeObjectType type);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::Animation> _animation;
  engine::Handle<LocaliztedText> _text;
  engine::ScopedConnection complete_;
};

}  // namespace kestrune
