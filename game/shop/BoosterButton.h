#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace kestrune {

class BoosterPopup;
class ShopPopup;

// On the booster popup's buy button: a press while the booster is not affordable sends the player to
// the shop for gems. The booster popup closes only when the shop has opened, so a player who has not
// met the shop yet keeps the popup rather than seeing both vanish.
class BoosterButton : public engine::Component {
 public:
  engine::Handle<BoosterPopup> boosterPopup;  // designer
  engine::Handle<ShopPopup> shopPopup;        // designer

  void OnPointerDown();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::ui::Button> _button;
  engine::Connections connections_;
};

}  // namespace kestrune
