/*
 * Declares the component that shows the shop's sheet and one of its two menus, with handles that
 * may stay empty because they are tested before use.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/flow/popups/PopupTypes.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// The shop screen: its sheet and the two tabs, the improvements ("upgrades") and the packs.
class Shop : public engine::Component {
 public:
  engine::Handle<engine::GameObject> shopPopup;
  engine::Handle<engine::GameObject> upgradesMenu;
  engine::Handle<engine::GameObject> boostersMenu;
  engine::Handle<engine::ui::Button> upgradesMenuButton;
  engine::Handle<engine::ui::Button> boostersMenuButton;
  engine::Handle<engine::ui::Button> openShopButton;

  void ShowShopPopup();
  void CloseShopPopup(PopupTypes type);
  void ShowUpgradeMenu();
  void ShowBoostersMenu();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Renewed on every enable and dropped on every disable.
  engine::ScopedConnection closeButtons_;
  // Filled in Start and untouched by OnDisable, so the button handlers survive a disable and must
  // not be added again.
  engine::Connections buttons_;
};

}  // namespace kestrune
