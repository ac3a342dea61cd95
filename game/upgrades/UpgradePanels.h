#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/flow/popups/Popup.h"
#include "game/flow/popups/PopupTypes.h"
#include "game/upgrades/UpgradeObjectType.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace kestrune {

// One upgrade panel; it opens and closes as every popup does.
class UpgradePopup : public Popup {};

// The coin balance inside a panel, where the counters behind it are faded out.
class PanelCoins : public engine::Component {
 public:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Show(double coins);

  engine::ScopedConnection changed_;
};

}  // namespace kestrune

namespace kestrune::upgrade_object {

class UpgradeController;

// The bar of the three panel buttons, with a toggle that slides it away and back ("Close", "Open").
class UpgradeButtons : public engine::Component {
 public:
  static inline engine::StaticEvent<PopupTypes> OnButtonPressed;

  // Designer fields, each optional.
  engine::Handle<engine::ui::Button> homeButton;
  engine::Handle<engine::ui::Button> cameraButton;
  engine::Handle<engine::ui::Button> clothesButton;
  engine::Handle<engine::ui::Button> closeAndOpenButton;
  bool isOpen = true;

  void OpenPopup(PopupTypes type);
  void ShowButtons();

  void OnCreate() override;
  void Start() override;

 private:
  engine::Handle<engine::Animation> _animation;
  engine::Connections clicks_;
};

// The three panels: one open at a time, and the first one opened after any purchase shows an
// interstitial.
class UpgradePopups : public engine::Component {
 public:
  // Every popup close button closes the panels; the queued picture changes start on this.
  static inline engine::StaticEvent<> OnAllPopupsClosed;

  engine::Handle<UpgradePopup> homeUpgradePopup;
  engine::Handle<UpgradePopup> cameraUpgradePopup;
  engine::Handle<UpgradePopup> clothesUpgradePopup;
  engine::Handle<engine::GameObject> panel;  // not used

  void ShowPopup(PopupTypes type);
  void ClosePopup(PopupTypes type);
  void SetBoolTrue(UpgradeObjectType type);
  void AllClosed();
  bool interstitialCanBeShowed() const { return _interstitialCanBeShowed; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _interstitialCanBeShowed = false;
  engine::Connections connections_;
};

// The switch between buying one level and as many as the coins cover, for the entries of one panel.
// Every scene starts in single mode.
class x1Max : public engine::Component {
 public:
  engine::Handle<engine::GameObject> viewPort;
  engine::Handle<engine::GameObject> on;
  engine::Handle<engine::GameObject> off;

  void Switch();
  void SetBool(bool isOn);
  bool isOn() const { return _isOn; }

  void OnCreate() override;
  void Start() override;

 private:
  void ShowLook();

  std::vector<engine::Handle<UpgradeController>> _upgrades;
  engine::Handle<engine::ui::Button> _button;
  bool _isOn = false;
  engine::ScopedConnection click_;
};

}  // namespace kestrune::upgrade_object
