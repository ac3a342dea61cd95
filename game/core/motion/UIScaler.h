#pragma once
#include "game/core/motion/UIElement.h"
#include "game/core/motion/Vector3.h"

namespace kestrune::hc_kestrune_core {

// Scales its element between minScale and maxScale, eased, over showTime; showing overshoots by
// up to bounceKoef before it settles at maxScale. Nothing moves during the first showDelay seconds
// (scaled) of the component's life.
class UIScaler : public UIElement {
 public:
  bool isHidden = false;
  float showDelay = 0.5f;
  float showTime = 0.5f;
  Vector3 minScale{0.0f, 0.0f, 0.0f};
  Vector3 maxScale{1.0f, 1.0f, 1.0f};
  float bounceKoef = 0.4f;
  bool useUnscaledTime = true;

  void Show() override;
  void Hide() override;
  void ShowInstantly() override;
  void HideInstantly() override;
  void SetHidden(bool hidden) { isHidden = hidden; }

  // 0 fully shown, 1 fully hidden.
  float progress() const { return _showProgress; }

  void OnCreate() override;
  void Update() override;

 private:
  void Apply();

  float _showDelayTimer = 0.0f;
  float _showProgress = 0.0f;
  float _showSpeed = 0.0f;
};

}  // namespace kestrune::hc_kestrune_core
