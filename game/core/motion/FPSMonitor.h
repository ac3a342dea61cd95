#pragma once
#include "engine/core/Component.h"

namespace kestrune::hc_kestrune_core {

// Keeps an exponentially smoothed real frame time, for a developer's frame-rate readout.
class FPSMonitor : public engine::Component {
 public:
  void Update() override;
  float deltaTime() const { return _deltaTime; }

 private:
  float _deltaTime = 0.0f;
};

}  // namespace kestrune::hc_kestrune_core
