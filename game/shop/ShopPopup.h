#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/dialogs/Dialogs.h"
#include "game/flow/popups/Popup.h"

namespace kestrune {

// The shop's popup. It stays shut until the tutorial's shop dialog has ended once ("ShopTutor"); until
// then its open button is hidden and open requests are ignored.
class ShopPopup : public Popup {
 public:
  static constexpr const char* kTutorialKey = "ShopTutor";

  engine::Handle<engine::ui::Button> openButton;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Button> closeField;

  void OpenPopup() override;
  void ClosePopup() override;
  void SetShopAvailable(bool isShowed, Dialogs dialog);
  bool IsAvailable() const { return _tutorialStarts && _tutorialStarts->Value(); }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ShowOpenButton();

  std::optional<hc_kestrune_core::SavableValue<bool>> _tutorialStarts;
  engine::ScopedConnection dialogs_;
  engine::Connections buttons_;
};

}  // namespace kestrune
