#pragma once
#include "engine/core/Component.h"

namespace kestrune::hc_kestrune_core {

// Pulses its element: a smooth swell to 1 + bounceKoef over the first three quarters of each
// bounceTime, then a rest at scale 1.
class UIBouncer : public engine::Component {
 public:
  bool isBouncing = true;
  float bounceTime = 0.5f;
  float bounceKoef = 0.05f;
  bool useUnscaledTime = true;

  bool IsBouncing() const { return isBouncing; }
  void SetIsBouncing(bool bouncing) { isBouncing = bouncing; }

  void OnCreate() override;
  void Update() override;

 private:
  void Apply();

  bool _isGrowing = true;
  float _bounceProgress = 0.0f;
  float _bounceSpeed = 0.0f;
};

}  // namespace kestrune::hc_kestrune_core
