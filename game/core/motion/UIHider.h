#pragma once
#include "engine/core/Handle.h"
#include "game/core/motion/UIElement.h"

namespace engine::ui {
class CanvasGroup;
}

namespace kestrune::hc_kestrune_core {

// Fades the canvas group on its object between showAlpha and hideAlpha, eased, over showTime.
// Nothing moves during the first showDelay seconds (scaled) of the component's life.
class UIHider : public UIElement {
 public:
  bool isHidden = false;
  float showDelay = 0.5f;
  float showTime = 0.3f;
  bool useUnscaledTime = true;
  float showAlpha = 1.0f;
  float hideAlpha = 0.0f;

  void Show() override;
  void Hide() override;
  void ShowInstantly() override;
  void HideInstantly() override;
  void SetHidden(bool hidden) { isHidden = hidden; }

  // 0 fully shown, 1 fully hidden.
  float progress() const { return _currentAlpha; }

  void OnCreate() override;
  void Update() override;

 private:
  void Apply();

  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  float _showDelayTimer = 0.0f;
  float _currentAlpha = 0.0f;
  float _alphaChangeSpeed = 0.0f;
};

}  // namespace kestrune::hc_kestrune_core
