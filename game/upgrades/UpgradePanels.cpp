/*
 * Runs the upgrade panels from click to close. A bar button raises OnButtonPressed, which makes
 * UpgradePopups close the other two panels and open the requested one, while the bar itself turns
 * the blur on. A close button takes all three panels down, removes the blur and then raises
 * OnAllPopupsClosed. Purchases reach UpgradePopups through OnLevelClaimed and arm an interstitial
 * for the next opening. The coin text and the switch for the buying amount work on their own
 * inside the panels.
 */
#include "game/upgrades/UpgradePanels.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/ads/AdsManager.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/upgrades/Requirements.h"
#include "game/upgrades/UpgradeController.h"

namespace kestrune {

void PanelCoins::OnEnable() {
  changed_ = Counter::OnCoinsAmountChanged.Connect([this](double coins) { Show(coins); });
}

void PanelCoins::OnDisable() { changed_.Disconnect(); }

// The event reports changes only, so the balance at the start has to be read from the counter
// once.
void PanelCoins::Start() {
  if (Counter* counter = Counter::instance()) Show(counter->CoinsAmount());
}

void PanelCoins::Show(double coins) {
  if (auto* text = gameObject().GetComponent<engine::ui::Text>()) text->text = CoinText(coins);
}

}  // namespace kestrune

namespace kestrune::upgrade_object {
namespace {

void Blur(bool on) {
  MainCanvasController* canvas = MainCanvasController::instance();
  if (!canvas) return;
  if (on) {
    canvas->BlurOn();
  } else {
    canvas->BlurOff();
  }
}

void Close(const engine::Handle<UpgradePopup>& popup) {
  if (popup) popup->ClosePopup();
}

void Open(const engine::Handle<UpgradePopup>& popup) {
  if (popup) popup->OpenPopup();
}

}  // namespace

void UpgradeButtons::OnCreate() { _animation = gameObject().GetComponent<engine::Animation>(); }

void UpgradeButtons::Start() {
  // The panel type is captured by value because the click comes long after this function has
  // returned.
  auto assign = [this](const engine::Handle<engine::ui::Button>& button, PopupTypes type) {
    if (button) clicks_ += button->onClick.Connect([this, type] { OpenPopup(type); });
  };
  assign(homeButton, PopupTypes::HomePopup);
  assign(cameraButton, PopupTypes::CameraPopup);
  assign(clothesButton, PopupTypes::ClothesPopup);
  if (closeAndOpenButton) clicks_ += closeAndOpenButton->onClick.Connect([this] { ShowButtons(); });
}

void UpgradeButtons::OpenPopup(PopupTypes type) {
  OnButtonPressed.Raise(type);
  Blur(true);
}

void UpgradeButtons::ShowButtons() {
  // The clip is chosen from the state before the flip: isOpen starts as true, so the first tap
  // plays "Close" and leaves it false.
  if (_animation) _animation->Play(isOpen ? "Close" : "Open");
  isOpen = !isOpen;
}

void UpgradePopups::OnEnable() {
  connections_ += UpgradeButtons::OnButtonPressed.Connect([this](PopupTypes type) { ShowPopup(type); });
  connections_ += Requirement::OnShowPopup.Connect([this](PopupTypes type) { ShowPopup(type); });
  connections_ += ClosePopupButton::OnCloseButtonPressed.Connect([this](PopupTypes type) { ClosePopup(type); });
  connections_ += UpgradeController::OnLevelClaimed.Connect([this](UpgradeObjectType type) { SetBoolTrue(type); });
}

void UpgradePopups::OnDisable() { connections_.Clear(); }

void UpgradePopups::ShowPopup(PopupTypes type) {
  // Lowering the flag here gives one interstitial per opening however many purchases came before:
  // three purchases followed by two openings ask for one. The flag is used up even when there is
  // no AdsManager.
  if (_interstitialCanBeShowed) {
    if (auto* ads = kestrune::ads::AdsManager::Instance()) ads->ShowInterstitial();
    _interstitialCanBeShowed = false;
  }
  switch (type) {
    case PopupTypes::HomePopup:
      Close(clothesUpgradePopup);
      Close(cameraUpgradePopup);
      Open(homeUpgradePopup);
      break;
    case PopupTypes::CameraPopup:
      Close(homeUpgradePopup);
      Close(clothesUpgradePopup);
      Open(cameraUpgradePopup);
      break;
    case PopupTypes::ClothesPopup:
      Close(homeUpgradePopup);
      Close(cameraUpgradePopup);
      Open(clothesUpgradePopup);
      break;
    default: break;
  }
}

// The type is ignored, so a close button of any kind closes all three panels. The event goes last,
// when the panels have been told to close and the blur is off, because listeners start their work
// on it.
void UpgradePopups::ClosePopup(PopupTypes) {
  Close(homeUpgradePopup);
  Close(cameraUpgradePopup);
  Close(clothesUpgradePopup);
  Blur(false);
  AllClosed();
}

void UpgradePopups::SetBoolTrue(UpgradeObjectType) { _interstitialCanBeShowed = true; }

void UpgradePopups::AllClosed() { OnAllPopupsClosed.Raise(); }

void x1Max::OnCreate() {
  if (viewPort) {
    // The entries are gathered once, so one added under viewPort later does not follow the switch.
    for (UpgradeController* entry : viewPort->GetComponentsInChildren<UpgradeController>(true)) _upgrades.emplace_back(entry);
  }
  _button = gameObject().GetComponent<engine::ui::Button>();
}

void x1Max::Start() {
  if (_button) click_ = _button->onClick.Connect([this] { Switch(); });
  ShowLook();
}

void x1Max::ShowLook() {
  if (on) on->SetActive(_isOn);
  if (off) off->SetActive(!_isOn);
}

void x1Max::Switch() {
  _isOn = !_isOn;
  ShowLook();
  SetBool(_isOn);
}

// Only passes the mode on to the entries; _isOn and the on/off objects are changed by Switch.
void x1Max::SetBool(bool isOn) {
  for (const auto& entry : _upgrades) {
    if (entry) entry->SwitchBuyAmount(isOn);
  }
}

}  // namespace kestrune::upgrade_object
