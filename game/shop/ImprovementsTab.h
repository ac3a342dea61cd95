#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class Popup;

// The shop's upgrades tab: it shows the improvements panel itself (the shop steps aside for it), so
// both places sell the same entries. The tab is offered only while the improvements panel has
// something to sell, which its HUD button says by being shown.
class ImprovementsTab : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> tabButton;
  engine::Handle<engine::GameObject> panelButton;     // the improvements panel's HUD button
  engine::Handle<engine::GameObject> otherTabButton;  // centred while it is the only tab
  engine::Handle<Popup> shop;
  engine::Handle<Popup> improvements;

  void ShowImprovements();

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Connections connections_;
};

}  // namespace kestrune
