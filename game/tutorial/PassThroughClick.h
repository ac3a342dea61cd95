#pragma once
#include "engine/core/Component.h"

namespace kestrune {

// Lets every touch through the tutorial's masks: nothing under its object catches a touch, so a mask
// left on screen never stands between the player and the game.
class PassThroughClick : public engine::Component {
 public:
  void Apply();

  void OnEnable() override { Apply(); }
};

}  // namespace kestrune
