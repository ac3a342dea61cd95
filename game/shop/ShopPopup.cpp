#include "game/shop/ShopPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/dialogs/DialogManager.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/shop/Shop.h"

namespace kestrune {

void ShopPopup::OnCreate() {
  Popup::OnCreate();
  _tutorialStarts.emplace(kTutorialKey, false);
}

void ShopPopup::OnEnable() {
  Popup::OnEnable();
  dialogs_ = DialogManager::OnDialogStarted.Connect([this](bool running, Dialogs dialog) { SetShopAvailable(running, dialog); });
}

void ShopPopup::OnDisable() {
  Popup::OnDisable();
  dialogs_.Disconnect();
}

void ShopPopup::Start() {
  if (closeButton) buttons_ += closeButton->onClick.Connect([this] { ClosePopup(); });
  if (closeField) buttons_ += closeField->onClick.Connect([this] { ClosePopup(); });
  if (openButton) buttons_ += openButton->onClick.Connect([this] { OpenPopup(); });
  ShowOpenButton();
}

// A button that does nothing when pressed would only puzzle the player.
void ShopPopup::ShowOpenButton() {
  if (engine::ui::Button* button = openButton.get()) button->gameObject().SetActive(IsAvailable());
}

void ShopPopup::OpenPopup() {
  if (!IsAvailable()) return;
  // Opened from elsewhere (the booster popup), the sheet a close button hid comes back too.
  if (Shop* shop = gameObject().GetComponent<Shop>()) shop->ShowShopPopup();
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOn();
  Popup::OpenPopup();
}

void ShopPopup::ClosePopup() {
  // The shop opens on its packs next time.
  if (Shop* shop = gameObject().GetComponent<Shop>()) shop->ShowBoostersMenu();
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOff();
  Popup::ClosePopup();
}

void ShopPopup::SetShopAvailable(bool isShowed, Dialogs dialog) {
  if (dialog != Dialogs::tutorShopDialog || isShowed) return;
  _tutorialStarts->SetValue(true);
  ShowOpenButton();
}

}  // namespace kestrune
