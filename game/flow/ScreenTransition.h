#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
}

namespace kestrune {

// Plays "ScreenOut" on the scene's transition overlay when the scene starts.
class ScreenTransition : public engine::Component {
 public:
  void OnCreate() override;
  void Start() override;

 private:
  engine::Handle<engine::Animation> _animation;
};

}  // namespace kestrune
