#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
}

namespace kestrune {

// A decoration of the map that replays one animation every `timer` seconds, counted from its first frame.
class LevelMapAnimations : public engine::Component {
 public:
  // Designer fields.
  std::string animationName;
  float timer = 5.0f;

  void OnCreate() override;
  void Update() override;

 private:
  float _timer = 0.0f;
  engine::Handle<engine::Animation> _animation;
};

}  // namespace kestrune
