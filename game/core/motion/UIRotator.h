#pragma once
#include "engine/core/Component.h"

namespace kestrune::hc_kestrune_core {

// Spins its element clockwise on screen at rotationSpeed degrees per second.
class UIRotator : public engine::Component {
 public:
  bool isRotating = true;
  float rotationSpeed = 40.0f;
  bool useUnscaledTime = true;

  bool IsRotation() const { return isRotating; }
  void SetIsRotation(bool rotating) { isRotating = rotating; }

  void Update() override;
};

}  // namespace kestrune::hc_kestrune_core
