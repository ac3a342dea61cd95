#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class World;
}
namespace engine::ui {
class CanvasGroup;
}

namespace kestrune {

// The base of every popup: a panel that stays in the scene and is shown or hidden through the
// canvas group on its object (one is added when the object has none).
//
// Subclasses run the base step inside their own overrides of OnCreate, OnEnable, OnDisable,
// OpenPopup and ClosePopup. The base enable step makes the popup close (through the most derived
// ClosePopup) when the offline-income payout is about to be offered; a subclass that skips it does
// not close on that notice.
class Popup : public engine::Component {
 public:
  // True when any popup opens, false when any popup closes.
  static inline engine::StaticEvent<bool> OnPopupOpened;

  // Visible, interactable and catching touches, with the popup sound; then OnPopupOpened(true).
  virtual void OpenPopup();
  // OnPopupOpened(false) first; then invisible, not interactable, letting touches through.
  virtual void ClosePopup();

  // Shown and catching touches.
  bool IsOpen() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;

 private:
  engine::ScopedConnection closeOnAfkGold_;
};

// The open popups of the active scene, in scene order.
std::vector<Popup*> OpenPopups(engine::World& world);

}  // namespace kestrune
