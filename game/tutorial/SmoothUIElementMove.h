#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace kestrune {

// The tutorial's pointer: it cuts in over the interface, glides onto a control and stays on it (it
// follows the control if that moves) until told to cut out.
class SmoothUIElementMove : public engine::Component {
 public:
  engine::Handle<engine::GameObject> blockImage;     // catches touches while the pointer glides
  engine::Handle<engine::GameObject> movingElement;
  engine::Handle<engine::GameObject> targetElement;
  float speed = 5.0f;  // the glide takes 1/speed seconds

  // Mirrored about the vertical axis when `isReversed`; plays "CutOut".
  void Appear(bool isReversed);
  void MoveToTarget(engine::GameObject* target);
  // Plays "CutIn"; the glide stops and nothing is left catching touches.
  void Dissappear();
  bool isMoving() const { return IsRoutineRunning(_move); }

  void OnCreate() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  engine::Routine Move();
  void Block(bool on);

  engine::Handle<engine::Animation> _animation;
  engine::RoutineId _move;
  bool _arrived = false;
};

}  // namespace kestrune
