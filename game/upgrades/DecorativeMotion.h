#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace kestrune::upgrade_object {

// What the room's small movements share: the place they move about, a bounce in play, and the
// "reduced motion" setting, which puts the object back at rest and keeps it there.
class DecorativeMotion : public engine::Component {
 public:
  bool still() const { return still_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 protected:
  // The subscriptions of the kind of motion, made with the setting's each time it is enabled.
  virtual void Listen(engine::Connections&) {}
  // Back to the place and size it started at, with no bounce.
  void Rest();
  // Starts a bounce over, unless the object keeps still.
  void Bounce() {
    if (!still_) bounce_ = 0.0f;
  }
  // Moves the bounce on by dt of its `length` seconds: how far it has come (0 to 1), or negative
  // when none plays (any longer).
  float BounceProgress(float dt, float length);

  engine::Vec2 base_{};
  bool still_ = false;

 private:
  float bounce_ = -1.0f;  // seconds into the bounce; negative when none plays
  bool started_ = false;
  engine::Connections connections_;
};

}  // namespace kestrune::upgrade_object
