/*
 * Opens and closes the shop's sheet and switches between its two menus. The close event is static
 * and carries a popup type, so the shop listens only while enabled and filters by type; its own
 * buttons are connected once in Start.
 */
#include "game/shop/Shop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/popups/ClosePopupButton.h"

namespace kestrune {

void Shop::OnEnable() {
  closeButtons_ = ClosePopupButton::OnCloseButtonPressed.Connect([this](PopupTypes type) { CloseShopPopup(type); });
}

void Shop::OnDisable() { closeButtons_.Disconnect(); }

void Shop::Start() {
  if (openShopButton) buttons_ += openShopButton->onClick.Connect([this] { ShowShopPopup(); });
  if (upgradesMenuButton) buttons_ += upgradesMenuButton->onClick.Connect([this] { ShowUpgradeMenu(); });
  if (boostersMenuButton) buttons_ += boostersMenuButton->onClick.Connect([this] { ShowBoostersMenu(); });
}

void Shop::ShowShopPopup() {
  if (shopPopup) shopPopup->SetActive(true);
}

void Shop::CloseShopPopup(PopupTypes type) {
  if (type == PopupTypes::ShopPopup && shopPopup) shopPopup->SetActive(false);
}

// Showing one menu hides the other, and ShowBoostersMenu mirrors this; keep the two in step, or
// both menus could be visible together.
void Shop::ShowUpgradeMenu() {
  if (upgradesMenu) upgradesMenu->SetActive(true);
  if (boostersMenu) boostersMenu->SetActive(false);
}

void Shop::ShowBoostersMenu() {
  if (boostersMenu) boostersMenu->SetActive(true);
  if (upgradesMenu) upgradesMenu->SetActive(false);
}

}  // namespace kestrune
