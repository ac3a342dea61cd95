#include "game/shop/BoosterButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/boosters/BoosterPopup.h"
#include "game/shop/ShopPopup.h"

namespace kestrune {

void BoosterButton::OnCreate() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  // A press on an affordable button is the purchase itself; only a refused press comes here.
  if (_button) connections_ += _button->onDisabledPointerDown.Connect([this] { OnPointerDown(); });
}

void BoosterButton::OnDestroy() { connections_.Clear(); }

void BoosterButton::OnPointerDown() {
  if (_button && _button->IsInteractable()) return;
  ShopPopup* shop = shopPopup.get();
  if (!shop) return;
  shop->OpenPopup();
  if (!shop->IsOpen()) return;
  if (BoosterPopup* popup = boosterPopup.get()) popup->ClosePopup();
}

}  // namespace kestrune
